#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <vector>

namespace brantel::sandbox {

class SandboxData;

// The sample company's banks and their branches, kept in memory for the run: the lists show
// the passive ones on request, and banks and branches are added, renamed and made passive or
// active again. A branch is listed with its bank's name; a bank account is added on one of the
// branches into the account list that `serveAccounts` hands in.
class SandboxBanks final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data files; one without these entries throws SandboxDataError.
    explicit SandboxBanks(const SandboxData &data);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxBanks::m_banks", m_banks),
                collectionOf("SandboxBanks::m_branches", m_branches)};
    }
    void serveAccounts(boost::json::array &accounts) { m_accounts = &accounts; }

private:
    Reply list(const Request &request, const boost::json::array &records, const char *parentKey,
               const char *parentQuery) const;
    Reply save(const Request &request, boost::json::array &records, const char *prefix, bool update,
               const char *parentKey);
    Reply addAccount(const Request &request);
    Reply accountById(const Request &request) const;
    std::string bankNameOf(const std::string &bankId) const;

    boost::json::array m_banks;
    boost::json::array m_branches;
    boost::json::array *m_accounts = nullptr;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
