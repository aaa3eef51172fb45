#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/DespatchNoteDto.h"
#include "api/records/despatch/OutgoingDespatchCreateDto.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "features/despatch/form/DespatchFormSteps.h"
#include "features/despatch/form/DespatchHeaderFields.h"
#include "net/RestCall.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace brantel {

class ActStore;
class ApiClient;
class CompanyStore;
class DefinitionStore;
class DespatchStore;
class MessageStore;
class ModalStack;
class Navigator;
class OutgoingDespatchDocViewModel;
class OutgoingDespatchItemViewModel;
class OutgoingDespatchPartyViewModel;
class OutgoingDespatchShipmentViewModel;
class OutgoingDespatchTransportViewModel;
class QuickDespatchNoteViewModel;

// The outgoing despatch form: a new despatch, a draft edited again, or a despatch repeated as a
// new one. It owns the header and drives the party, reference, plate, stage and item view
// models; leaving the header step saves the header as a draft (created once, updated after),
// with the parties, delivery address and unsaved entries inside the create request, and from
// then on the form edits the saved draft. A refused save is shown and passed on, the form
// keeping what was typed.
class OutgoingDespatchViewModel final
    : public QObject,
      public DespatchHeaderFields<api::OutgoingDespatchCreateDtoBuilder>
{
    Q_OBJECT
    Q_PROPERTY(bool isRepeatMode READ isRepeatMode NOTIFY modeChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY modeChanged)
    // False while a new despatch's form shows before its lists and defaults are in: the steps
    // take no input until then.
    Q_PROPERTY(bool formReady READ formReady NOTIFY formReadyChanged)
    // The information step's header fields; the header record has no form object, so its
    // texts and choices are kept here.
    Q_PROPERTY(QString issueDateText READ issueDateText NOTIFY headerChanged)
    Q_PROPERTY(QString actualDateText READ actualDateText NOTIFY headerChanged)
    Q_PROPERTY(QString scenarioKey READ scenarioKey NOTIFY headerChanged)
    Q_PROPERTY(QString typeKey READ typeKey NOTIFY headerChanged)
    Q_PROPERTY(QVariantList templateNames READ templateNames NOTIFY headerChanged)
    Q_PROPERTY(QString templateName READ templateName NOTIFY headerChanged)
    Q_PROPERTY(QVariantList currencyNames READ currencyNames NOTIFY headerChanged)
    Q_PROPERTY(QString currencyName READ currencyName NOTIFY headerChanged)
    Q_PROPERTY(bool showsExchangeRate READ showsExchangeRate NOTIFY headerChanged)
    Q_PROPERTY(QString exchangeRateText READ exchangeRateText NOTIFY headerChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY headerChanged)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        ModalStack &modals;
        Navigator &navigator;
        DefinitionStore &definitions;
        CompanyStore &companies;
        DespatchStore &despatches;
        ActStore &acts;
        OutgoingDespatchDocViewModel &docs;
        OutgoingDespatchPartyViewModel &parties;
        OutgoingDespatchTransportViewModel &transports;
        OutgoingDespatchShipmentViewModel &shipments;
        OutgoingDespatchItemViewModel &items;
        // The company's despatch notes texts the note picker offers.
        const QuickDespatchNoteViewModel &notes;
    };
    explicit OutgoingDespatchViewModel(Services services, QObject *parent = nullptr);

    api::OutgoingDespatchCreateDtoBuilder &despatchBuilder() { return m_despatch; }
    const std::optional<api::DespatchDto> &selectedDespatch() const { return m_selected; }
    bool isRepeatMode() const { return m_repeat; }
    bool isUpdateMode() const { return m_selected.has_value() && !m_repeat; }

    // Prepares the form for its mode and opens it; a failed load ends it before the form
    // opens. A new despatch's form opens at once and asks for its receiver beside its loads.
    QCoro::Task<> openForm(std::optional<api::DespatchDto> despatch = std::nullopt,
                           bool repeat = false);
    // Saves the header as a draft, then reads it back; true once the draft is saved (a failed
    // read after it is shown as such and leaves the form editing the saved draft).
    // `form` is the page saved from (none: the view model): a draft still waiting for the
    // period when it has gone sends nothing.
    QCoro::Task<bool> submit(const QObject *form = nullptr);

    QCoro::Task<> initStores();
    QCoro::Task<> resetForm();
    void applyNewDespatchDefaults(const QDateTime &now = QDateTime::currentDateTime());
    void appendDefaultDespatchNotes(const api::DespatchNoteDto &note);
    QCoro::Task<> prepareBuildersForUpdate();
    QCoro::Task<> prepareBuildersForRepeat();
    QCoro::Task<> getDeliveryAddress();
    QCoro::Task<> createExternalBuilders();
    void clearUnsavedEntries();

    QString toString() const;

    // The list's new-despatch button and home's quick action: the form of a new despatch.
    Q_INVOKABLE void openNewForm();

    // The header fields' texts are DespatchHeaderFields' own.
    QVariantList templateNames() const;
    QString templateName() const;
    QString description() const;
    void setDescription(const QString &text);
    // The pickers' start and bounds: the issue day from 1 January of the year before last up
    // to now, the actual day not before the issue date.
    Q_INVOKABLE QDateTime issueDateValue() const;
    Q_INVOKABLE QDateTime actualDateValue() const;
    Q_INVOKABLE QDateTime earliestIssueDate() const;
    Q_INVOKABLE void pickIssueDate(const QDateTime &picked);
    Q_INVOKABLE void pickActualDate(const QDateTime &picked);
    Q_INVOKABLE void chooseScenario(int value);
    Q_INVOKABLE void chooseType(int value);
    Q_INVOKABLE void chooseTemplate(int index);
    // A currency's rate is the day's selling rate (1 without one); the lira's is 1.
    Q_INVOKABLE void chooseCurrency(int index);
    Q_INVOKABLE void setExchangeRateText(const QString &text);
    // The note picker's row: the note's text goes to the end of the description.
    Q_INVOKABLE void pickNote(int index);
    // The information step's continue: calls back with true once the draft is saved,
    // with false otherwise (a failure is shown and the step keeps what was typed).
    Q_INVOKABLE void submitHeader(const QJSValue &done, QObject *form = nullptr);
    // The items step's complete: the success page.
    Q_INVOKABLE void complete();

    bool formReady() const { return m_formReady; }

    // The company is left: the form starts over, without the despatch edited, its header and
    // its parties, references and transports.
    void forgetCompanyData();

signals:
    void modeChanged();
    void headerChanged();
    void formReadyChanged();

private:
    // The header's save, one at a time for each opening of the form: a form opened since
    // sends its own.
    FormSaveGate m_submitting;
    void setSelectedDespatch(std::optional<api::DespatchDto> despatch);
    void setFormReady(bool ready);
    // A new despatch: the form shows at once and fills as its lists answer.
    QCoro::Task<> openNewDespatch();
    QCoro::Task<> createOutgoingDespatchDraft();
    QCoro::Task<> updateOutgoingDespatchDraft();
    // A save of the header: refused, it is shown and passed on; a created draft's id is kept
    // and the form turns to editing it.
    QCoro::Task<> saveDraft(QCoro::Task<RestResponse<api::ApiResultOfIdModel>> request);
    // The reads after a save: the outgoing list, the draft and its entries.
    QCoro::Task<> loadSavedDraft();
    // The loads of the saved entries of the despatch the form was opened with.
    std::vector<QCoro::Task<>> savedEntryLoads();

    DespatchFormEntries entries() const;

    // The rate field's text after the builder's rate changed by program.
    void showRate();

    Services m_services;
    std::optional<api::DespatchDto> m_selected;
    bool m_repeat = false;
    bool m_formReady = true;
};

} // namespace brantel
