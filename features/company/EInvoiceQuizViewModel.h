#pragma once

#include "api/records/company/InvoiceSvcProviderRegistrationStatuses.h"
#include "api/records/company/InvoiceSvcProviderRegistrationTranModel.h"

#include "shell/WriteAction.h"

#include <QObject>
#include <QProperty>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;

// Where the current company's e-invoice registration stands: the home page shows its
// registration card from it.
class EInvoiceQuizViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showInvoiceRegistrationInfo READ showInvoiceRegistrationInfo NOTIFY
                   registrationChanged)
    // The quiz's answers; isAlreadyRegistered is undefined while unanswered.
    Q_PROPERTY(bool isFirstSelected READ isFirstSelected NOTIFY answersChanged)
    Q_PROPERTY(bool isSecondSelected READ isSecondSelected NOTIFY answersChanged)
    Q_PROPERTY(QVariant isAlreadyRegistered READ isAlreadyRegisteredValue NOTIFY answersChanged)
    Q_PROPERTY(bool isAllQuestionAnswered READ isAllQuestionAnswered NOTIFY answersChanged)
public:
    EInvoiceQuizViewModel(ApiClient &api, CompanyStore &companies, QObject *parent = nullptr);

    const std::optional<api::InvoiceSvcProviderRegistrationTranModel> &
    invoiceSvcProviderRegistrationTranModel() const
    {
        return m_registration.value();
    }
    void setInvoiceSvcProviderRegistrationTranModel(
        std::optional<api::InvoiceSvcProviderRegistrationTranModel> model);

    std::optional<api::InvoiceSvcProviderRegistrationStatuses>
    invoiceSvcProviderRegistrationStatuses() const;
    // While the registration has not started or is under way.
    bool showInvoiceRegistrationInfo() const;

    // Loads the current company's status, none on any failure (or, with `keepWhenUnread`, the
    // status held), then starts one more load of the provider registrations. Never fails.
    QCoro::Task<> getRegistrationCurrentStatus(bool keepWhenUnread = false);

    QString toString() const;

    // The registration questions.
    bool isFirstSelected() const { return m_isFirstSelected; }
    void setIsFirstSelected(bool selected);
    bool isSecondSelected() const { return m_isSecondSelected; }
    void setIsSecondSelected(bool selected);
    std::optional<bool> isAlreadyRegistered() const { return m_isAlreadyRegistered; }
    void setIsAlreadyRegistered(std::optional<bool> answer);
    // "Already registered" is enough; otherwise both questions must be answered yes.
    bool isAllQuestionAnswered() const;

    // Sends the current company's registration request, closes the quiz, reports success, then
    // reads the status again. A failed request (a refusal in a 200 too) is shown and the quiz
    // stays; without a current company it fails before anything is sent. A call while one runs
    // does nothing.
    QCoro::Task<> registerToInvoice();

    // The quiz page's buttons: a second press of the chosen answer clears it.
    Q_INVOKABLE void answerAlreadyRegistered(bool yes);
    Q_INVOKABLE void toggleFirst() { setIsFirstSelected(!m_isFirstSelected); }
    Q_INVOKABLE void toggleSecond() { setIsSecondSelected(!m_isSecondSelected); }
    // The product web site's FAQ in the user's browser.
    Q_INVOKABLE void openFaq();
    // The main button: without a current company it only says so.
    Q_INVOKABLE void applyToRegister();

signals:
    void registrationChanged();
    void answersChanged();

private:
    QCoro::Task<> sendRegistration(std::string id);

    ApiClient &m_api;
    ActionGate m_registering;
    CompanyStore &m_companies;
    QProperty<std::optional<api::InvoiceSvcProviderRegistrationTranModel>> m_registration;
    QPropertyNotifier m_notifier;

    QVariant isAlreadyRegisteredValue() const;
    bool m_isFirstSelected = false;
    bool m_isSecondSelected = false;
    std::optional<bool> m_isAlreadyRegistered;
};

} // namespace brantel
