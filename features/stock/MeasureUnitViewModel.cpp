/*
 * Keeps the current company's measurement units as list rows and runs the form that adds or
 * updates one. Page calls start coroutines, which hold a QPointer across their waits because the
 * view model may be gone when an answer arrives. openForm fills m_builder and m_form and sets
 * m_update, and by m_update submit picks between adding and updating. writeForm then brings the
 * typed fields back into m_builder for the request body. Adds and updates must first enter the
 * m_saving gate, and a reload of the list follows a write that succeeded.
 */
#include "features/stock/MeasureUnitViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/stock/MeasurementUnitUpdateDto.h"
#include "api/rest/CompanyMeasurementUnitApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockRowMenus.h"
#include "features/stock/StockRows.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QTimer>

namespace brantel {

namespace {

const QString measureUnitFormRoute = QStringLiteral("/measure-unit-form");
// Shared by three delays: the list reload after an add or a delete, the edit form after its sheet
// is closed, and the delete after its confirmation.
constexpr auto pause = std::chrono::milliseconds(500);

} // namespace

MeasureUnitViewModel::MeasureUnitViewModel(ApiClient &api, MessageStore &messages,
                                           ModalStack &modals, Navigator &navigator,
                                           const CompanyStore &companies,
                                           DefinitionStore &definitions, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
{
    // A loaded form shows the text of its code's option.
    connect(this, &MeasureUnitViewModel::formChanged, this, [this] {
        // Cleared before the search, so a code that matches no option leaves the text empty
        // instead of keeping the one of the form before.
        m_codeText.clear();
        const QString chosen = m_form.code();
        if (!chosen.isEmpty())
            for (const auto &option : codeOptions())
                if (option.toMap().value(QStringLiteral("code")).toString() == chosen) {
                    m_codeText = option.toMap().value(QStringLiteral("text")).toString();
                    break;
                }
        emit codeChanged();
    });
}

// Takes the text straight from the option and does not emit formChanged: that signal's handler
// looks the text up by code and would clear it for an option that has no code.
void MeasureUnitViewModel::chooseCode(const QVariantMap &option)
{
    m_codeText = option.value(QStringLiteral("text")).toString();
    m_form.setCode(option.value(QStringLiteral("code")).toString());
    emit codeChanged();
}

void MeasureUnitViewModel::setList(QList<api::MeasurementUnitModel> list)
{
    // m_list and the rows are replaced together, because openForm and deleteMeasureUnit find a
    // unit in m_list by the id that its row carries.
    m_list = std::move(list);
    QVariantList rows;
    for (const auto &unit : m_list)
        rows.append(QVariantMap {{"id", textOr(unit.id())},
                                 {"name", textOr(unit.name())},
                                 {"code", textOr(unit.code())},
                                 {"readOnly", unit.seedId().has_value()},
                                 {"menu", menuVariant(measureUnitRowMenuEntries(unit))}});
    m_rows.setRows(rows);
    emit listChanged();
}

// Builds the options afresh from the definitions on each read. A unit named Box with the code BX
// gives the code BX and the text "Box (BX)". The property notifies through formChanged, so
// openForm's second emit also makes the page read options that were loaded meanwhile.
QVariantList MeasureUnitViewModel::codeOptions() const
{
    QVariantList options;
    for (const auto &unit : m_definitions.measureUnits())
        options.append(QVariantMap {
            {"code", textOr(unit.code())},
            {"text", QStringLiteral("%1 (%2)").arg(textOr(unit.name()), textOr(unit.code()))}});
    return options;
}

QCoro::Task<> MeasureUnitViewModel::getMeasureUnitList()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    // Without a current company there is nothing to ask for, and the units shown before must not
    // stay.
    if (!companyId) {
        setList({});
        co_return;
    }
    QPointer<MeasureUnitViewModel> self(this);
    const auto answer = co_await withLoading(
        m_api.group<CompanyMeasurementUnitApi>().getCompanyMeasurementUnits(*companyId));
    // An answer without data empties the list. If the request throws, this line is not reached and
    // the old list stays.
    if (self)
        setList(toQList(answer.data ? answer.data->data() : std::nullopt));
}

void MeasureUnitViewModel::forgetCompanyData()
{
    setList({});
    // A save still under way no longer owns the form after this, so its answer neither fills
    // m_update nor shows a success message.
    m_saving.reopen();
    m_builder = api::MeasurementUnitCreateDtoBuilder();
    m_update = std::nullopt;
    m_codeText.clear();
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit formChanged();
    emit codeChanged();
}

// Resets the form, loads the definition units, fills in either the defaults or the unit to edit,
// and only then opens the page. An empty unitId means a new unit.
QCoro::Task<> MeasureUnitViewModel::openForm(QString unitId)
{
    const ActionPage page(m_navigator);
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_builder = api::MeasurementUnitCreateDtoBuilder();
    m_update = std::nullopt;
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    // Emitted before the wait as well as after it, so bound pages drop the previous draft while
    // the units are still loading.
    emit formChanged();
    QPointer<MeasureUnitViewModel> self(this);
    co_await m_definitions.getMeasureUnits();
    if (!self)
        co_return;
    // The default code is found by the unit's name in the definitions. If no unit has that name,
    // the builder keeps no code and the user chooses one.
    for (const auto &unit : m_definitions.measureUnits())
        if (unit.name() == std::string("Adet")) {
            m_builder.setCode(unit.code());
            break;
        }
    if (!unitId.isEmpty()) {
        for (const auto &unit : m_list)
            if (textOr(unit.id()) == unitId) {
                // A copy, so that a reload of m_list during the edit does not change or remove the
                // unit that is being updated.
                m_update = unit;
                break;
            }
        // The unit is not in the list, for example after a reload without it: no page opens and
        // the form stays reset.
        if (!m_update)
            co_return;
        // Starts from an empty builder again. Otherwise the default code set above would be mixed
        // with the unit's own values.
        m_builder = api::MeasurementUnitCreateDtoBuilder();
        m_builder.setName(m_update->name())
            .setAbbreviation(m_update->abbreviation())
            .setCode(m_update->code())
            .setScheme(m_update->scheme());
    }
    m_form.load(m_builder);
    emit formChanged();
    // The user may have gone elsewhere during the load; the form page is then not pushed on top of
    // where they are now.
    if (page.isOnTop())
        m_navigator.pushNamed(measureUnitFormRoute);
}

void MeasureUnitViewModel::writeForm()
{
    m_form.writeTo(m_builder);
    // An emptied name, abbreviation or scheme is sent as none.
    const auto orNone = [](const std::optional<std::string> &text) {
        // Turns an empty string into nullopt and passes other text on unchanged. The code is not
        // treated this way and goes as the form wrote it.
        return text && !text->empty() ? text : std::nullopt;
    };
    m_builder.setName(orNone(m_builder.name()))
        .setAbbreviation(orNone(m_builder.abbreviation()))
        .setScheme(orNone(m_builder.scheme()));
}

void MeasureUnitViewModel::submit()
{
    if (measureUnitIsUpdate())
        saveMeasureUnit();
    else
        addMeasureUnit();
}

void MeasureUnitViewModel::reloadLater()
{
    QPointer<MeasureUnitViewModel> self(this);
    // Passing this as the context object drops the timer if the view model is destroyed before it
    // fires.
    QTimer::singleShot(pause, this, [self] {
        if (self)
            runAction(self->m_messages, self->getMeasureUnitList());
    });
}

void MeasureUnitViewModel::addMeasureUnit()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        return;
    // The gate is entered before writeForm, so a second submit during a running save leaves
    // m_builder untouched and sends nothing.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        return;
    writeForm();
    m_builder.setCompanyId(companyId);
    runAction(m_messages, sendAdd(std::move(saving), m_builder.build()));
}

// Takes the hold and the body by value: the caller returns at the first wait, and both must live
// on in the coroutine.
QCoro::Task<> MeasureUnitViewModel::sendAdd(FormSaveGate::Hold saving,
                                            api::MeasurementUnitCreateDto body)
{
    const ActionPage page(m_navigator);
    QPointer<MeasureUnitViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(
            m_api.group<CompanyMeasurementUnitApi>().createCompanyMeasurementUnit(body))));
    if (!self)
        co_return;
    saving.release();
    reloadLater();
    page.leave();
    // A form opened since holds another unit: it is told nothing of this one.
    if (!saving.ownsForm())
        co_return;
    // The unit is saved: a retry from the form updates it.
    m_update
        = api::MeasurementUnitModelBuilder()
              .setId(answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt)
              .setName(body.name())
              .setAbbreviation(body.abbreviation())
              .setCode(body.code())
              .setScheme(body.scheme())
              .build();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("measure_unit_add_success")));
}

void MeasureUnitViewModel::saveMeasureUnit()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    // An update needs the id held by m_update, so without one, or without a company, nothing is
    // sent.
    if (!companyId || !m_update)
        return;
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        return;
    writeForm();
    // The update has its own record type: the texts come from m_builder, but the id comes from
    // m_update, since the form has no field for it.
    api::MeasurementUnitUpdateDtoBuilder body;
    body.setName(m_builder.name())
        .setAbbreviation(m_builder.abbreviation())
        .setCode(m_builder.code())
        .setScheme(m_builder.scheme())
        .setCompanyId(companyId)
        .setId(m_update->id());
    runAction(m_messages, sendUpdate(std::move(saving), body.build()));
}

QCoro::Task<> MeasureUnitViewModel::sendUpdate(FormSaveGate::Hold saving,
                                               api::MeasurementUnitUpdateDto body)
{
    const ActionPage page(m_navigator);
    QPointer<MeasureUnitViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(
            m_api.group<CompanyMeasurementUnitApi>().updateCompanyMeasurementUnit(body))));
    if (!self)
        co_return;
    saving.release();
    page.leave();
    // Only the message depends on the form still being this unit's. The list is reloaded below in
    // either case, because the unit has changed.
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("measure_unit_update_success")));
    co_await refreshAfterWrite(m_messages, getMeasureUnitList());
}

QCoro::Task<> MeasureUnitViewModel::deleteMeasureUnit(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    // The unit leaves the list at once; a refused delete puts the list back as it was.
    const QList<api::MeasurementUnitModel> before = m_list;
    // Works on a copy and goes through setList, so the rows and listChanged follow; before stays
    // as it was for a possible restore.
    QList<api::MeasurementUnitModel> after = m_list;
    after.removeIf([&id](const auto &unit) { return unit.id() == *id; });
    setList(after);
    QPointer<MeasureUnitViewModel> self(this);
    try {
        co_await showOnFailure(
            self, m_messages,
            accepted(withLoading(
                m_api.group<CompanyMeasurementUnitApi>().deleteCompanyMeasurementUnit(*id))));
    } catch (const WorkEndedError &) {
        throw; // the list is another company's by now
    } catch (...) {
        if (self)
            setList(before);
        // Thrown on after the restore, so the caller learns of the failure and the steps below,
        // closing the sheet and showing success, are skipped.
        throw;
    }
    if (!self)
        co_return;
    sheet.close();
    reloadLater();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("measure_unit_delete_success")));
}

void MeasureUnitViewModel::reload()
{
    runAction(m_messages, getMeasureUnitList());
}

void MeasureUnitViewModel::openAddForm()
{
    runAction(m_messages, openForm());
}

void MeasureUnitViewModel::openEditForm(const QString &id)
{
    closeTopModal(m_modals);
    runAction(m_messages, editAfterPause(id));
}

QCoro::Task<> MeasureUnitViewModel::editAfterPause(QString id)
{
    // The view model can be destroyed during the pause, so the pointer is checked before openForm
    // touches a member.
    QPointer<MeasureUnitViewModel> self(this);
    co_await sleepAtLeast(pause);
    if (self)
        co_await openForm(id);
}

void MeasureUnitViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    QPointer<MeasureUnitViewModel> self(this);
    // The dialog answers later, so its callback holds a QPointer and its own copy of the id.
    // runOnce is given a function that makes the task, not the task itself, because a QCoro task
    // starts running as soon as its coroutine is called.
    m_modals.showAreYouSureDialog(
        [self, id = id.toStdString()] {
            if (self)
                runOnce(self->m_rowAction, self->m_messages,
                        [self, id] { return self->deleteAfterPause(id); });
        },
        {}, QStringLiteral("are_you_sure_message"));
}

QCoro::Task<> MeasureUnitViewModel::deleteAfterPause(std::string id)
{
    QPointer<MeasureUnitViewModel> self(this);
    co_await sleepAtLeast(pause);
    if (self)
        co_await deleteMeasureUnit(id);
}

} // namespace brantel
