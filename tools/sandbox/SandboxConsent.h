#pragma once

#include "tests/support/FakeBackend.h"

#include <QString>

#include <boost/json/value.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace brantel::sandbox {

class SandboxData;

// The personal-data consent service of the sandbox: a token for the app key of consent.json,
// the app's consents, and the consents each user gave in this run.
class SandboxConsent final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Reads "appKey" and "consents" of consent.json; throws SandboxDataError when they are
    // missing or malformed.
    explicit SandboxConsent(const SandboxData &data);

    Reply getToken(const Request &request);
    Reply getApp(const Request &request) const;
    Reply checkUserConsent(const Request &request) const;
    Reply setUserConsent(const Request &request);

private:
    bool isAuthorized(const Request &request) const;
    const boost::json::object *consent(std::int64_t consentId) const;

    std::string m_appKey;
    boost::json::value m_consents;
    std::set<QString> m_tokens;
    std::set<std::pair<std::string, std::int64_t>> m_given; // user, consent id
};

} // namespace brantel::sandbox
