#pragma once

#include <QDateTime>
#include <QObject>

#include <qcoro/qcorotask.h>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;

// Has the backend import the incoming invoices of a span from the company's e-document
// provider: one request, or one per 60-day window when the span covers 61 days or more, sent
// together, with the company's period of the moment. The number imported is shown when above 0;
// else, unless silent, that there was none. A failure is shown and passed on. An asked import
// waits for the period while `waiter` lives.
QCoro::Task<> importProviderInvoices(ApiClient &api, MessageStore &messages,
                                     CompanyStore &companies, QDateTime start, QDateTime end,
                                     bool silent, const QObject *waiter);

} // namespace brantel
