#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/IncomingDespatchCreateDto.h"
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

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class DespatchStore;
class IncomingDespatchDocViewModel;
class IncomingDespatchItemViewModel;
class IncomingDespatchPartyViewModel;
class IncomingDespatchTransportViewModel;
class MessageStore;
class ModalStack;
class Navigator;

// The incoming despatch form: a received despatch note entered by hand, or an incoming draft
// edited again. It owns the header and drives the party, reference, plate and item view models
// (the delivery address and its switch live in the party view model, as in the outgoing form).
// Leaving the header step saves the header as a draft: created once, then updated; a form
// opened for a draft updates it from the start.
// A refused save empties what the create request would have carried, is shown and passed on.
class IncomingDespatchViewModel final
    : public QObject,
      public DespatchHeaderFields<api::IncomingDespatchCreateDtoBuilder>
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY modeChanged)
    // The header step's fields; the header record has no form object, so its texts and choices
    // are kept here.
    Q_PROPERTY(QString issueDateText READ issueDateText NOTIFY headerChanged)
    Q_PROPERTY(QString actualDateText READ actualDateText NOTIFY headerChanged)
    Q_PROPERTY(QString scenarioKey READ scenarioKey NOTIFY headerChanged)
    Q_PROPERTY(QString typeKey READ typeKey NOTIFY headerChanged)
    Q_PROPERTY(QString docNo READ docNo WRITE setDocNo NOTIFY headerChanged)
    Q_PROPERTY(QVariantList currencyNames READ currencyNames NOTIFY headerChanged)
    Q_PROPERTY(QString currencyName READ currencyName NOTIFY headerChanged)
    Q_PROPERTY(bool showsExchangeRate READ showsExchangeRate NOTIFY headerChanged)
    Q_PROPERTY(QString exchangeRateText READ exchangeRateText NOTIFY headerChanged)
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
        IncomingDespatchDocViewModel &docs;
        IncomingDespatchPartyViewModel &parties;
        IncomingDespatchTransportViewModel &transports;
        IncomingDespatchItemViewModel &items;
    };
    explicit IncomingDespatchViewModel(Services services, QObject *parent = nullptr);

    api::IncomingDespatchCreateDtoBuilder &despatchBuilder() { return m_despatch; }
    const std::optional<api::DespatchDto> &selectedDespatch() const { return m_selected; }
    bool isUpdateMode() const { return m_selected.has_value(); }

    // Prepares the form for a new despatch or for the draft given, and opens it. A failed load
    // ends it before the form opens.
    QCoro::Task<> openForm(std::optional<api::DespatchDto> despatch = std::nullopt);
    // Checks the carrier, saves the header draft, then reloads it with its items; true once the
    // draft is saved (a failed read after it is shown as such).
    // `form` is the page saved from (none: the view model): a draft still waiting for the
    // period when it has gone sends nothing.
    QCoro::Task<bool> submit(const QObject *form = nullptr);

    QCoro::Task<> initStores();
    void applyNewDespatchDefaults(const QDateTime &now = QDateTime::currentDateTime());
    QCoro::Task<> prepareBuildersForUpdate();
    QCoro::Task<> getDeliveryAddress();
    // Without a carrier the missing carrier is shown and the header is saved as it stands.
    QCoro::Task<> createExternalBuilders();
    void clearUnsavedEntries();

    QString toString() const;

    // The incoming list's add button: the form of a new despatch.
    Q_INVOKABLE void openNewForm();

    // The header fields' texts are DespatchHeaderFields' own.
    QString docNo() const;
    void setDocNo(const QString &typed);
    // Both pickers offer 1 January of the year before last up to now.
    Q_INVOKABLE QDateTime issueDateValue() const;
    Q_INVOKABLE QDateTime actualDateValue() const;
    Q_INVOKABLE QDateTime earliestDate() const;
    Q_INVOKABLE void pickIssueDate(const QDateTime &picked);
    Q_INVOKABLE void pickActualDate(const QDateTime &picked);
    Q_INVOKABLE void chooseScenario(int value);
    Q_INVOKABLE void chooseType(int value);
    // A currency's rate is the day's selling rate (1 without one); the lira's is 1.
    Q_INVOKABLE void chooseCurrency(int index);
    Q_INVOKABLE void setExchangeRateText(const QString &text);
    // The header step's continue: calls back with true once the draft is saved, with
    // false otherwise (a failure is shown and the step keeps what was typed).
    Q_INVOKABLE void submitHeader(const QJSValue &done, QObject *form = nullptr);
    // The items step's complete: the success page.
    Q_INVOKABLE void complete();

    // The company is left: the form starts over, without the despatch edited, its header and
    // its parties, references and transports.
    void forgetCompanyData();

signals:
    void modeChanged();
    void headerChanged();

private:
    // The header's save, one at a time for each opening of the form: a form opened since
    // sends its own.
    FormSaveGate m_submitting;
    QCoro::Task<> createIncomingDespatchDraft();
    QCoro::Task<> updateIncomingDespatchDraft();
    // A save: refused, it is passed on and the form keeps everything typed; a created draft's id
    // is kept and the form turns to editing it.
    QCoro::Task<> saveDraft(QCoro::Task<RestResponse<api::ApiResultOfIdModel>> request);
    // The reads after a save: the incoming list (with its provider import), the draft and its
    // entries.
    QCoro::Task<> loadSavedDraft();

    DespatchFormEntries entries() const;

    Services m_services;
    std::optional<api::DespatchDto> m_selected;
};

} // namespace brantel
