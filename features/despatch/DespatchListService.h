#pragma once

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;

// The id of the company's registration with its e-document provider that despatch requests
// name; none when the company has none.
std::optional<std::string> providerRegistrationId(const CompanyStore &companies);

// Brings the company's incoming despatch notes of a range in from its e-document provider,
// which answers for at most 60 days a call, and tells the user how many came.
class DespatchListService final
{
public:
    static constexpr int windowDays = 60;

    DespatchListService(ApiClient &api, const CompanyStore &companies, MessageStore &messages);

    // A range of more than 60 whole days goes in 60-day windows, all asked at once; any failed
    // window is shown and fails the import, with no count told. Quiet: no word when none came.
    QCoro::Task<> importDespatches(QDateTime end, QDateTime start, bool quiet);

private:
    QCoro::Task<int> importWindow(QDateTime start, QDateTime end,
                                  std::optional<std::string> period);

    ApiClient &m_api;
    const CompanyStore &m_companies;
    MessageStore &m_messages;
};

} // namespace brantel
