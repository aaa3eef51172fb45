// The shipment section of the outgoing despatch form and its sheets: the stage list, the stage
// form with its drivers, the driver form.
#include "features/despatch/DespatchFeature.h"
#include "features/despatch/entries/OutgoingDespatchShipmentViewModel.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

namespace {

using Means = api::TransportMeansTypes;

QString outgoingDespatchShipmentSheetsText(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

// No type and a number that matches none of the four cases both give an empty key, so callers need
// not check the range before they cast a number to `Means`.
QString meansKey(std::optional<Means> type)
{
    if (!type)
        return {};
    switch (*type) {
    case Means::Road:
        return QStringLiteral("despatch_transport_road");
    case Means::Air:
        return QStringLiteral("despatch_transport_air");
    case Means::Rail:
        return QStringLiteral("despatch_transport_rail");
    case Means::Maritime:
        return QStringLiteral("despatch_transport_maritime");
    }
    return {};
}

// An unsaved stage is passed without an id, which becomes empty text in the row; `saved` is what
// tells the two kinds apart. Without transport means both the type key and the identifier are
// empty.
QVariantMap stageRow(int index, const std::optional<std::string> &id, bool saved,
                     const std::optional<api::TransportMeansDto> &means)
{
    return {{QStringLiteral("index"), index},
            {QStringLiteral("id"), outgoingDespatchShipmentSheetsText(id)},
            {QStringLiteral("saved"), saved},
            {QStringLiteral("typeKey"), meansKey(means ? means->type() : std::nullopt)},
            {QStringLiteral("identifier"),
             means ? outgoingDespatchShipmentSheetsText(means->identifier()) : QString()}};
}

} // namespace

// Each index is a position in the one list shown, counted from 0 in both cases, so the same number
// means another stage once hasDraft() changes its answer.
QVariantList OutgoingDespatchShipmentViewModel::stageRows() const
{
    QVariantList rows;
    if (m_entries.hasDraft()) {
        const auto &saved = m_entries.saved();
        for (int i = 0; i < saved.size(); ++i)
            rows.append(stageRow(i, saved[i].id(), true, saved[i].transportMeans()));
    } else {
        const auto &unsaved = m_entries.unsaved();
        for (int i = 0; i < unsaved.size(); ++i)
            rows.append(stageRow(i, std::nullopt, false, unsaved[i].transportMeans()));
    }
    return rows;
}

// The space between the names is added even when one is missing: a first name "Ada" without a last
// name gives "Ada ", and no names at all give a single space.
QVariantList OutgoingDespatchShipmentViewModel::driverRows() const
{
    QVariantList rows;
    for (int i = 0; i < m_drivers.size(); ++i) {
        const auto &driver = m_drivers[i];
        rows.append(QVariantMap {
            {QStringLiteral("index"), i},
            {QStringLiteral("name"),
             outgoingDespatchShipmentSheetsText(driver.firstName()) + u' '
                 + outgoingDespatchShipmentSheetsText(driver.lastName())},
            {QStringLiteral("vknTckn"), outgoingDespatchShipmentSheetsText(driver.vknTckn())}});
    }
    return rows;
}

QVariantList OutgoingDespatchShipmentViewModel::typeChoices() const
{
    QVariantList choices;
    for (Means type : {Means::Road, Means::Air, Means::Rail, Means::Maritime})
        choices.append(QVariantMap {{QStringLiteral("value"), int(type)},
                                    {QStringLiteral("key"), meansKey(type)}});
    return choices;
}

QString OutgoingDespatchShipmentViewModel::typeKey() const
{
    const QVariant type = m_shipmentForm.type();
    // Checked before the conversion because toLongLong() turns an unset variant into 0, which
    // would then be read as a type instead of as none.
    if (!type.isValid() || type.isNull())
        return {};
    return meansKey(static_cast<Means>(type.toLongLong()));
}

// Takes a `value` from typeChoices(). It is stored as a 64-bit number, which typeKey() reads back
// with toLongLong().
void OutgoingDespatchShipmentViewModel::chooseType(int value)
{
    m_shipmentForm.setType(QVariant::fromValue(qint64(value)));
}

void OutgoingDespatchShipmentViewModel::openNewStage()
{
    m_entries.openNew(despatchQmlUrl(DespatchQml::DespatchShipmentFormSheet));
}

void OutgoingDespatchShipmentViewModel::showStageList()
{
    runAction(m_messages,
              m_entries.showList(despatchQmlUrl(DespatchQml::DespatchShipmentListSheet)));
}

void OutgoingDespatchShipmentViewModel::editStage(int index)
{
    m_entries.editListed(index, despatchQmlUrl(DespatchQml::DespatchShipmentFormSheet));
}

void OutgoingDespatchShipmentViewModel::deleteStage(int index)
{
    runAction(m_messages, m_entries.deleteListed(index));
}

void OutgoingDespatchShipmentViewModel::showDriverForm(int index)
{
    // The form is filled before the sheet is shown, so the sheet opens on the right driver, or on
    // a blank form for the default index -1.
    openDriverForm(index);
    m_modals.showSheet(despatchQmlUrl(DespatchQml::DespatchShipmentDriverFormSheet));
}

void OutgoingDespatchShipmentViewModel::removeDriver(int index)
{
    if (index < 0 || index >= m_drivers.size())
        return;
    QList<api::DespatchShipmentStageDriverDto> drivers = m_drivers;
    drivers.removeAt(index);
    // The selection is a position, and a removal shifts the later ones: with A, B and C, removing
    // index 0 makes index 1 mean C instead of B. It is dropped before setDrivers() signals the
    // change, so no listener sees the shortened list with an old selection, and the next
    // saveDriver() adds.
    m_selectedDriver.reset();
    setDrivers(std::move(drivers));
    clearDriverForm();
}

} // namespace brantel
