/*
 * Holds the shipment stage being edited and connects it to the draft-entry handling in
 * `m_entries`. kind() supplies the callbacks that read the stage from the forms, fill them from a
 * stage and call the stage service, while the public stage methods largely forward to `m_entries`.
 * Driver edits go from the driver form into `m_drivers`, and shipmentBuilder() joins that list
 * with the transport means when the stage is read. The driver list is assigned in setDrivers()
 * alone, so driversChanged follows each change. The forms must be loaded before they are edited,
 * since loading also sets the fields kept outside them.
 */
#include "features/despatch/entries/OutgoingDespatchShipmentViewModel.h"

#include "api/records/act/ApiResultOfTaxPayerModel.h"
#include "api/records/act/TaxPayerModel.h"
#include "api/records/despatch/ApiResultListOfDespatchShipmentStageDto.h"
#include "api/records/despatch/DespatchShipmentStageUpdateDto.h"
#include "api/rest/DespatchShipmentStageApi.h"
#include "api/rest/TurmobApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace brantel {

namespace {

api::ListBuilder<api::DespatchShipmentStageDriverDto>
driverList(const QList<api::DespatchShipmentStageDriverDto> &drivers)
{
    api::ListBuilder<api::DespatchShipmentStageDriverDto> list;
    list.replace(api::List<api::DespatchShipmentStageDriverDto>(
        std::vector<api::DespatchShipmentStageDriverDto>(drivers.cbegin(), drivers.cend())));
    return list;
}

// The reverse of driverList(). A stage with no driver list and one with an empty list both come
// out empty, so the isEmpty() check in applyShipmentForm() covers both.
QList<api::DespatchShipmentStageDriverDto>
driversOf(const std::optional<api::List<api::DespatchShipmentStageDriverDto>> &drivers)
{
    QList<api::DespatchShipmentStageDriverDto> list;
    if (drivers)
        for (const auto &driver : *drivers)
            list.append(driver);
    return list;
}

std::optional<std::string> textOrNone(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.toStdString();
}

} // namespace

// kind() and the two signal callbacks capture `this` while the object is still being built.
// `m_entries` is declared last in the class, so the forms, the driver list and the references
// those callbacks use exist before it does; keep it last.
OutgoingDespatchShipmentViewModel::OutgoingDespatchShipmentViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, const CompanyStore &companies,
    const DespatchStore &despatches, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_entries(
          *this, messages, modals, despatches, DespatchDraft::Outgoing, kind(),
          [this] { emit listsChanged(); }, [this] { emit selectionChanged(); })
{
    // typeKey() is computed from the form's type, so its notification has to be passed on from the
    // form; otherwise a bound label would keep the old type.
    connect(&m_shipmentForm, &forms::TransportMeansForm::typeChanged, this,
            &OutgoingDespatchShipmentViewModel::typeKeyChanged);
}

// The callbacks ask for the current company id at each call instead of storing it here, so a
// request after a company change goes out with the new id.
DraftEntryKind<api::DespatchShipmentStageDto, api::DespatchShipmentStageCreateDto>
OutgoingDespatchShipmentViewModel::kind()
{
    using Saved = api::DespatchShipmentStageDto;
    using Unsaved = api::DespatchShipmentStageCreateDto;
    return {
        .edited = [this] { return shipmentBuilder(); },
        .load = [this](const std::optional<Unsaved> &stage) { load(stage); },
        .unsavedOf =
            [](const Saved &saved) {
                // Only the transport means and the drivers are copied. The saved id stays behind,
                // so the copy stands as a new stage and not as a second reference to the saved
                // one.
                api::DespatchShipmentStageCreateDtoBuilder copy;
                if (saved.transportMeans())
                    copy.setTransportMeans(saved.transportMeans()->toBuilder());
                copy.setDrivers(driverList(driversOf(saved.drivers())));
                return copy.build();
            },
        .list = [this](std::string draftId) -> QCoro::Task<QList<Saved>> {
            const auto answer = co_await withLoading(m_api.group<DespatchShipmentStageApi>().list(
                draftId, m_companies.currentCompanyId()));
            // An answer without data gives an empty list. After the wait only the answer and
            // locals are used, not the members of this object.
            QList<Saved> stages;
            if (answer.data && answer.data->data())
                for (const auto &each : *answer.data->data())
                    stages.append(each);
            co_return stages;
        },
        // Without the loading overlay, as the other first saves of a draft's entries.
        .create =
            [this](Unsaved stage, std::string draftId) {
                return draftEntryDone(accepted(m_api.group<DespatchShipmentStageApi>().create(
                    stage, m_companies.currentCompanyId(), draftId)));
            },
        .update =
            [this](Saved saved, Unsaved stage, std::string draftId) {
                // The update is put together from three sources: the means and drivers come from
                // the edited stage, the id from the saved one and the despatch id from the draft.
                // The create call above passes the draft id as a separate argument instead.
                api::DespatchShipmentStageUpdateDtoBuilder update;
                if (stage.transportMeans())
                    update.setTransportMeans(stage.transportMeans()->toBuilder());
                update.setDrivers(driverList(driversOf(stage.drivers())))
                    .setDespatchId(draftId)
                    .setId(saved.id());
                return draftEntryDone(
                    accepted(withLoading(m_api.group<DespatchShipmentStageApi>().update(
                        update.build(), m_companies.currentCompanyId()))));
            },
        .remove =
            [this](std::string id) {
                return draftEntryDone(
                    accepted(withLoading(m_api.group<DespatchShipmentStageApi>().deleteStage(
                        id, m_companies.currentCompanyId()))));
            },
    };
}

void OutgoingDespatchShipmentViewModel::setSelectedDespatchShipments(
    QList<api::DespatchShipmentStageDto> stages)
{
    m_entries.setSaved(std::move(stages));
}

void OutgoingDespatchShipmentViewModel::setShipmentCreateBuilders(
    QList<api::DespatchShipmentStageCreateDto> stages)
{
    m_entries.setUnsaved(std::move(stages));
}

api::DespatchShipmentStageCreateDto OutgoingDespatchShipmentViewModel::shipmentBuilder() const
{
    // Building starts from a copy of the loaded means, and the form is written over it, so the
    // form's values win where both have one. The reverse order would bring the old values back.
    // `m_loadedMeans` itself is not changed, so this can be called repeatedly.
    api::TransportMeansDtoBuilder means
        = m_loadedMeans ? m_loadedMeans->toBuilder() : api::TransportMeansDtoBuilder();
    m_shipmentForm.writeTo(means);
    api::DespatchShipmentStageCreateDtoBuilder stage;
    stage.setTransportMeans(std::move(means)).setDrivers(driverList(m_drivers));
    return stage.build();
}

api::DespatchShipmentStageDriverDto OutgoingDespatchShipmentViewModel::driverBuilder() const
{
    api::DespatchShipmentStageDriverDtoBuilder driver;
    // The title is not read from the driver form, so it is carried in `m_driverTitle`; without
    // this line, editing a driver's name would drop the title. A new driver has none.
    driver.setTitle(m_driverTitle);
    m_driverForm.writeTo(driver);
    return driver.build();
}

// Without a stage this leaves blank forms and no drivers. With one, driversChanged is emitted
// twice, first for the emptied list and then for the stage's own drivers.
void OutgoingDespatchShipmentViewModel::load(
    const std::optional<api::DespatchShipmentStageCreateDto> &stage)
{
    m_loadedMeans = stage ? stage->transportMeans() : std::nullopt;
    api::TransportMeansDtoBuilder means
        = m_loadedMeans ? m_loadedMeans->toBuilder() : api::TransportMeansDtoBuilder();
    m_shipmentForm.load(means);
    // The values just loaded become the starting point, so they do not count as the user's
    // changes.
    m_shipmentForm.markClean();
    // Clears the previous stage's drivers, selection and half-typed driver first, so none of them
    // can end up in the stage now loaded.
    resetDriverEntry();
    if (stage)
        setDrivers(driversOf(stage->drivers()));
}

// Leaves `m_selectedDriver` alone. A caller whose new list shifts or drops positions has to reset
// the selection itself, as removeDriver() does.
void OutgoingDespatchShipmentViewModel::setDrivers(
    QList<api::DespatchShipmentStageDriverDto> drivers)
{
    m_drivers = std::move(drivers);
    emit driversChanged();
}

QCoro::Task<> OutgoingDespatchShipmentViewModel::getDespatchShipmentEquipments()
{
    return m_entries.load();
}

void OutgoingDespatchShipmentViewModel::editUnsavedShipment(int index)
{
    m_entries.editUnsaved(index);
}

void OutgoingDespatchShipmentViewModel::editSavedShipment(int index)
{
    m_entries.editSaved(index);
}

QCoro::Task<> OutgoingDespatchShipmentViewModel::applyShipmentForm()
{
    if (!m_shipmentForm.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    // The drivers are held outside the transport means form, so its validate() cannot check them.
    // A driver typed into the driver form but not yet applied does not count here.
    if (m_drivers.isEmpty()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("at_least_one_driver_required")));
        co_return;
    }
    co_await m_entries.apply();
}

void OutgoingDespatchShipmentViewModel::apply()
{
    // `m_applying` lets one apply run at a time, so a second press during a slow save does not
    // send the same stage again.
    runOnce(m_applying, m_messages, [this] { return applyShipmentForm(); });
}

QCoro::Task<> OutgoingDespatchShipmentViewModel::submitUpdateShipment()
{
    return m_entries.submit();
}

QCoro::Task<> OutgoingDespatchShipmentViewModel::deleteUpdateShipment(std::optional<std::string> id)
{
    return m_entries.deleteSaved(std::move(id));
}

void OutgoingDespatchShipmentViewModel::deleteSavedShipment(const QString &id)
{
    // Empty text from the page is handed on as no id at all, not as an id that happens to be
    // empty.
    m_entries.startDeleteSaved(textOrNone(id));
}

void OutgoingDespatchShipmentViewModel::deleteUnsavedShipment(int index)
{
    m_entries.deleteUnsaved(index);
}

void OutgoingDespatchShipmentViewModel::saveUnsavedShipment()
{
    m_entries.keepUnsaved();
}

void OutgoingDespatchShipmentViewModel::addUnsavedShipment()
{
    m_entries.addUnsaved();
}

void OutgoingDespatchShipmentViewModel::replaceUnsavedShipment()
{
    m_entries.replaceUnsaved();
}

void OutgoingDespatchShipmentViewModel::resetShipmentEntry()
{
    m_entries.reset();
}

void OutgoingDespatchShipmentViewModel::moveSavedShipmentsToUnsaved()
{
    m_entries.moveSavedToUnsaved();
}

// The title needs its own reset because the form does not hold it; otherwise the next new driver
// would inherit it. The driver list and the selection are untouched.
void OutgoingDespatchShipmentViewModel::clearDriverForm()
{
    api::DespatchShipmentStageDriverDtoBuilder empty;
    m_driverForm.load(empty);
    m_driverForm.markClean();
    m_driverTitle.reset();
}

void OutgoingDespatchShipmentViewModel::resetDriverEntry()
{
    clearDriverForm();
    m_selectedDriver.reset();
    setDrivers({});
}

// Clearing comes before the range check, so an index outside the list ends with a blank form and
// no selection, which makes saveDriver() add. With three drivers, 2 edits the last one, while 3 or
// -1 starts a new one.
void OutgoingDespatchShipmentViewModel::openDriverForm(int index)
{
    clearDriverForm();
    m_selectedDriver.reset();
    if (index < 0 || index >= m_drivers.size())
        return;
    m_selectedDriver = index;
    const api::DespatchShipmentStageDriverDto &driver = m_drivers[index];
    m_driverForm.load(driver);
    m_driverForm.markClean();
    m_driverTitle = driver.title();
}

void OutgoingDespatchShipmentViewModel::applyDriverForm()
{
    if (!m_driverForm.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    // Reached only with a valid form. After a failed check the sheet stays open with what was
    // typed, and the driver list is unchanged.
    saveDriver();
    m_modals.closeTop();
}

void OutgoingDespatchShipmentViewModel::saveDriver()
{
    if (m_selectedDriver)
        replaceDriver();
    else
        addDriver();
}

void OutgoingDespatchShipmentViewModel::addDriver()
{
    QList<api::DespatchShipmentStageDriverDto> drivers = m_drivers;
    // The driver is built before clearDriverForm() runs; the other way round a blank driver would
    // be appended.
    drivers.append(driverBuilder());
    setDrivers(std::move(drivers));
    clearDriverForm();
}

// Does nothing without a selection or when it lies past the end of the list. Unlike addDriver(),
// it keeps the selection and the form, so saving again replaces the same driver.
void OutgoingDespatchShipmentViewModel::replaceDriver()
{
    if (!m_selectedDriver || *m_selectedDriver >= m_drivers.size())
        return;
    QList<api::DespatchShipmentStageDriverDto> drivers = m_drivers;
    drivers[*m_selectedDriver] = driverBuilder();
    setDrivers(std::move(drivers));
}

// An index outside the list gives an empty map, while a driver's missing field gives empty text
// under its key.
QVariantMap OutgoingDespatchShipmentViewModel::driverAt(int index) const
{
    if (index < 0 || index >= m_drivers.size())
        return {};
    const auto &driver = m_drivers[index];
    const auto text = [](const std::optional<std::string> &value) {
        return QString::fromStdString(value.value_or(std::string()));
    };
    return {{QStringLiteral("firstName"), text(driver.firstName())},
            {QStringLiteral("lastName"), text(driver.lastName())},
            {QStringLiteral("vknTckn"), text(driver.vknTckn())}};
}

QCoro::Task<>
OutgoingDespatchShipmentViewModel::getDriverInformationsFromTurmob(std::optional<QString> vknTckn)
{
    if (!vknTckn || vknTckn->size() < 10)
        co_return;
    // The object may be destroyed while the request is pending. The pointer then becomes null, and
    // the check after the wait returns before the driver form is touched.
    QPointer<OutgoingDespatchShipmentViewModel> self(this);
    const auto answer
        = co_await withLoading(m_api.group<TurmobApi>().getTaxPayer(vknTckn->toStdString()));
    if (!self || !answer.data || !answer.data->data())
        co_return;
    const auto &payer = *answer.data->data();
    // A name part missing from the answer sets its field to empty text; only an answer without
    // data leaves both fields as they were.
    m_driverForm.setFirstName(QString::fromStdString(payer.name().value_or(std::string())));
    m_driverForm.setLastName(QString::fromStdString(payer.surname().value_or(std::string())));
}

void OutgoingDespatchShipmentViewModel::searchDriver()
{
    runAction(m_messages, getDriverInformationsFromTurmob(m_driverForm.vknTckn()));
}

QString OutgoingDespatchShipmentViewModel::toString() const
{
    // The selected position is checked against the list before it is used, so none and one past
    // the end are both written as "null".
    return storeTextForm({
        {"selectedDespatchShipments", despatchListText(m_entries.saved())},
        {"selectedDespatchShipment", recordTextForm(m_entries.selectedSaved())},
        {"shipmentCreateBuilders", despatchListText(m_entries.unsaved())},
        {"selectedCreateShipment", recordTextForm(m_entries.selectedUnsaved())},
        {"driverBuilders", despatchListText(m_drivers)},
        {"selectedDriver",
         m_selectedDriver && *m_selectedDriver < m_drivers.size()
             ? QString::fromStdString(m_drivers[*m_selectedDriver].toString())
             : QStringLiteral("null")},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"isCreateUpdateMode", textFormOf(isCreateUpdateMode())},
    });
}

} // namespace brantel
