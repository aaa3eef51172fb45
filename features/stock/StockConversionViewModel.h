#pragma once

#include "api/records/stock/StockMeasurementConversionCreateDto.h"
#include "api/records/stock/StockMeasurementConversionDto.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ActionModal;
class ApiClient;
class DefinitionStore;
class MessageStore;
class ModalStack;
class StockViewModel;

// The unit conversions of the stock chosen in the stock list: one unit of the conversion's
// unit equals multiplier / divider units of the stock's own unit. Keeps the conversion sheet's
// working copy and creates, updates and deletes conversions; every change reloads the list.
class StockConversionViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isReverted READ isReverted WRITE setIsReverted NOTIFY formChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY formChanged)
    Q_PROPERTY(
        QString initialQuantity READ initialQuantity WRITE setInitialQuantity NOTIFY formChanged)
    Q_PROPERTY(QString toBeQuantity READ toBeQuantity WRITE setToBeQuantity NOTIFY formChanged)
    Q_PROPERTY(QString otherUnitId READ otherUnitId WRITE setOtherUnitId NOTIFY formChanged)
    Q_PROPERTY(QString baseUnitId READ baseUnitId NOTIFY formChanged)
    Q_PROPERTY(QVariantList units READ units NOTIFY formChanged)
public:
    StockConversionViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             DefinitionStore &definitions, StockViewModel &stocks,
                             QObject *parent = nullptr);

    const QList<api::StockMeasurementConversionDto> &stockMeasurementConversionList() const
    {
        return m_list;
    }
    const std::optional<api::StockMeasurementConversionDto> &
    selectedStockMeasurementConversion() const
    {
        return m_selected;
    }
    api::StockMeasurementConversionCreateDtoBuilder &stockMeasurementConversionBuilder()
    {
        return m_builder;
    }
    bool isReverted() const { return m_reverted; }
    void setIsReverted(bool reverted);
    bool isUpdateMode() const { return m_selected.has_value(); }
    QString initialQuantity() const { return m_initialQuantity; }
    void setInitialQuantity(const QString &text);
    QString toBeQuantity() const { return m_toBeQuantity; }
    void setToBeQuantity(const QString &text);
    QString otherUnitId() const;
    void setOtherUnitId(const QString &id);
    QString baseUnitId() const;
    QVariantList units() const;
    RecordListModel *rows() { return &m_rows; }

    // The company is left: the stock's conversions and the form's draft go.
    void forgetCompanyData();
    QCoro::Task<> getStockConversionList();
    QCoro::Task<> openConversionForm(std::optional<api::StockMeasurementConversionDto> conversion
                                     = std::nullopt);
    QCoro::Task<> submit();
    QCoro::Task<> createStockConversion(FormSaveGate::Hold saving);
    QCoro::Task<> updateStockConversion(FormSaveGate::Hold saving);
    QCoro::Task<> deleteStockConversion(std::optional<std::string> id);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openAddForm();
    // Closes the options sheet, then opens the conversion sheet on that conversion.
    Q_INVOKABLE void openEditForm(const QString &id);
    // Asks first; the options sheet stays open under the question.
    Q_INVOKABLE void confirmDelete(const QString &id);
    Q_INVOKABLE void flipDirection() { setIsReverted(!m_reverted); }
    // The sentence of the sheet, or the empty text while a unit or a quantity is missing.
    Q_INVOKABLE QString sentence() const;
    // Validates the two quantities first: an empty or unreadable one sends nothing.
    Q_INVOKABLE void submitForm();

signals:
    void listChanged();
    void formChanged();

private:
    void setList(QList<api::StockMeasurementConversionDto> list);
    QString unitName(const QString &id) const;
    // Closes the sheet and reads the list again; the success shows when `say`.
    QCoro::Task<> reloadAfter(ActionModal sheet, QString successKey, bool say = true);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    DefinitionStore &m_definitions;
    StockViewModel &m_stocks;
    QList<api::StockMeasurementConversionDto> m_list;
    std::optional<api::StockMeasurementConversionDto> m_selected;
    bool m_reverted = false;
    mutable api::StockMeasurementConversionCreateDtoBuilder m_builder;
    QString m_initialQuantity;
    QString m_toBeQuantity;
    RecordListModel m_rows;
    FormSaveGate m_saving;
    ActionGate m_rowAction;
};

// The quotient of a conversion as a quantity in the Turkish form: 12 gives "12", 5 / 2 "2,5".
QString conversionQuotientText(double multiplier, double divider);

} // namespace brantel
