#pragma once

#include "api/records/stock/MeasurementUnitCreateDto.h"
#include "api/records/stock/MeasurementUnitModel.h"
#include "api/records/stock/MeasurementUnitUpdateDto.h"
#include "forms/stock/MeasureUnitForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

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

// The measurement units the current company defines for itself: the list, the unit form (a
// new unit starts with the universal code of the definitions unit "Adet"), and adding,
// updating and deleting a unit. Units that came with the system are read-only.
class MeasureUnitViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool measureUnitIsUpdate READ measureUnitIsUpdate NOTIFY formChanged)
    Q_PROPERTY(QVariantList codeOptions READ codeOptions NOTIFY formChanged)
    // The unit's fields; the page binds to them both ways.
    Q_PROPERTY(brantel::forms::MeasureUnitForm *form READ form CONSTANT)
    // The text of the chosen universal code's option, shown by the form's code field.
    Q_PROPERTY(QString codeText READ codeText NOTIFY codeChanged)
public:
    MeasureUnitViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                         Navigator &navigator, const CompanyStore &companies,
                         DefinitionStore &definitions, QObject *parent = nullptr);

    const QList<api::MeasurementUnitModel> &measureUnitList() const { return m_list; }
    api::MeasurementUnitCreateDtoBuilder &measureUnitBuilder() { return m_builder; }
    forms::MeasureUnitForm *form() { return &m_form; }
    const std::optional<api::MeasurementUnitModel> &updateMeasureUnit() const { return m_update; }
    bool measureUnitIsUpdate() const { return m_update.has_value(); }
    QVariantList codeOptions() const;
    RecordListModel *rows() { return &m_rows; }

    // The company is left: its units and the form's draft go.
    void forgetCompanyData();
    QCoro::Task<> getMeasureUnitList();
    QCoro::Task<> openForm(QString unitId = {});
    void submit();
    void addMeasureUnit();
    void saveMeasureUnit();
    QCoro::Task<> deleteMeasureUnit(std::optional<std::string> id);

    // The pages' actions, started without waiting.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openAddForm();
    // Closes the options sheet; the form opens half a second later.
    Q_INVOKABLE void openEditForm(const QString &id);
    // Asks first; the unit leaves the list at once, the sheet closes on success.
    Q_INVOKABLE void confirmDelete(const QString &id);
    QString codeText() const { return m_codeText; }
    // One of codeOptions: { code, text }.
    Q_INVOKABLE void chooseCode(const QVariantMap &option);
    Q_INVOKABLE void submitForm() { submit(); }

signals:
    void listChanged();
    void formChanged();
    void codeChanged();

private:
    void setList(QList<api::MeasurementUnitModel> list);
    void reloadLater();
    // The form's fields into the builder; an emptied text is no value.
    void writeForm();
    QCoro::Task<> sendAdd(FormSaveGate::Hold saving, api::MeasurementUnitCreateDto body);
    QCoro::Task<> sendUpdate(FormSaveGate::Hold saving, api::MeasurementUnitUpdateDto body);
    QCoro::Task<> editAfterPause(QString id);
    QCoro::Task<> deleteAfterPause(std::string id);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    QList<api::MeasurementUnitModel> m_list;
    api::MeasurementUnitCreateDtoBuilder m_builder;
    forms::MeasureUnitForm m_form;
    std::optional<api::MeasurementUnitModel> m_update;
    // As chosen: an option without a code has its own text still.
    QString m_codeText;
    RecordListModel m_rows;
    FormSaveGate m_saving;
    ActionGate m_rowAction;
};

} // namespace brantel
