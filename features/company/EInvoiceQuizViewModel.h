#pragma once

#include "api/records/company/InvoiceSvcProviderRegistrationStatuses.h"
#include "api/records/company/InvoiceSvcProviderRegistrationTranModel.h"

#include <QObject>
#include <QProperty>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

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

    // Loads the current company's status, none on any failure, then starts one more load of
    // the provider registrations. Never fails.
    QCoro::Task<> getRegistrationCurrentStatus();

    QString toString() const;

signals:
    void registrationChanged();

private:
    ApiClient &m_api;
    CompanyStore &m_companies;
    QProperty<std::optional<api::InvoiceSvcProviderRegistrationTranModel>> m_registration;
    QPropertyNotifier m_notifier;
};

} // namespace brantel
