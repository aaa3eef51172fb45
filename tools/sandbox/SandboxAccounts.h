#pragma once

#include "tests/support/FakeBackend.h"

#include <QSet>
#include <QString>

#include <boost/json.hpp>

#include <map>
#include <optional>

namespace brantel::sandbox {

class SandboxAuth;
class SandboxData;

// Registration, the confirmation mail and the password reset of the sandbox, on the accounts
// of the token endpoint. The reset code is the fixed one of registration.json; it is good for
// an address once a code was asked for it in this run.
class SandboxAccounts final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Throws SandboxDataError when registration.json lacks its values.
    SandboxAccounts(const SandboxData &data, SandboxAuth &auth);

    Reply sendResetCode(const Request &request);
    Reply resetPassword(const Request &request);
    Reply resendConfirmation(const Request &request);
    Reply registerUser(const Request &request);
    Reply registerUserAndCompany(const Request &request);
    // A company the signed-in user creates: hers from then on, as a registered one, whether she
    // signed up in this run or is a user of the data files (`stored` are her stored details).
    Reply createCompany(const Request &request, const QString &user,
                        const boost::json::value *stored);

    // The signed-in user's own account; `stored` are the user's details of the data files.
    Reply changeUserDetails(const Request &request, const QString &user,
                            const boost::json::value *stored);
    Reply changePassword(const Request &request, const QString &user);
    Reply setUserIsPassive(const Request &request, const QString &user);

    // Details of a user registered or edited in this run; none for the others.
    std::optional<boost::json::object> detailsOf(const QString &user) const;
    // The companies registered or created in this run with the user as owner; empty for a user
    // who has none of them.
    boost::json::array companiesOf(const QString &user) const;
    // The periods of a company registered in this run: one, of this year, active.
    std::optional<boost::json::array> periodsOf(const QString &companyId) const;
    bool hasCompany(const QString &companyId) const { return registeredCompany(companyId); }
    // The users of a company registered in this run with their roles: its owner; none for
    // another company.
    boost::json::array usersOf(const QString &companyId) const;

private:
    const boost::json::object *registeredCompany(const QString &companyId) const;
    // Lists the company of the request's body under the user, as its owner.
    void listCompany(const QString &email, const boost::json::value &user,
                     const boost::json::object &company, const std::string &companyId);

    SandboxAuth &m_auth;
    QString m_resetCode;
    qint64 m_codeLifetime = 0;
    qint64 m_nextTry = 0;
    QSet<QString> m_codesSent;
    int m_registered = 0;
    int m_created = 0;
    std::map<QString, boost::json::object> m_details; // lower-cased login -> user details
    std::map<QString, boost::json::array> m_companies; // lower-cased login -> owned companies
};

} // namespace brantel::sandbox
