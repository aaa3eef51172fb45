#include "platform/PublicIpLookup.h"
#include "tests/support/EndlessBodyServer.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

test::FakeBackend::Reply encoded(const QByteArray &body, const QByteArray &encoding)
{
    test::FakeBackend::Reply reply = test::FakeBackend::json(body);
    reply.headers = {{"Content-Encoding", encoding}};
    return reply;
}

} // namespace

// Only an address of the service's answer goes on; an answer longer than an address, one in an
// encoding the lookup did not ask for, or one that keeps coming as fast as the loopback carries
// it, is refused at the lookup's cap rather than read for as long as data keeps coming. An
// encoding named "identity" or "none" is no coding: the answer is read as it is.
TEST(HttpPublicIpLookup, TakesAnAddressAndRefusesAnAnswerPastItsCap)
{
    test::FakeBackend backend;
    const struct
    {
        const char *name;
        test::FakeBackend::Reply reply;
        QString address; // empty: refused
    } cases[] = {
        {"an address", test::FakeBackend::json("203.0.113.7\n"), QStringLiteral("203.0.113.7")},
        {"not an address", test::FakeBackend::json("<html>"), {}},
        {"an address after more than the cap",
         test::FakeBackend::json(QByteArray(2000, ' ') + "203.0.113.7"),
         {}},
        {"an address named identity", encoded("203.0.113.7", "identity"),
         QStringLiteral("203.0.113.7")},
        {"an address named none", encoded("203.0.113.7", "none"), QStringLiteral("203.0.113.7")},
        {"an address named None", encoded("203.0.113.7", "None"), QStringLiteral("203.0.113.7")},
        {"an address named br", encoded("203.0.113.7", "br"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/ip", c.reply);
        HttpPublicIpLookup lookup(backend.baseUrl().resolved(QUrl("/ip")));
        try {
            EXPECT_EQ(test::awaitTask(lookup.publicAddress()), c.address);
        } catch (const PublicIpLookupError &) {
            EXPECT_TRUE(c.address.isEmpty());
        }
    }

    // What the loopback's socket buffers hold besides what the lookup read.
    constexpr long long inTheSockets = 24LL * 1024 * 1024;
    test::EndlessBodyServer endless(test::EndlessBodyServer::Framing::UntilClose, 200,
                                    256LL * 1024 * 1024);
    HttpPublicIpLookup lookup(QUrl(endless.baseUrl() + "/ip"));
    EXPECT_THROW(test::awaitTask(lookup.publicAddress(), 30s), PublicIpLookupError);
    EXPECT_LT(endless.bytesSent(), publicAddressMaxBytes + inTheSockets);
}

// A redirect is an answer of its own: the lookup sends nothing on to where it points, and takes
// neither the redirect's body nor the other origin's answer as the address.
TEST(HttpPublicIpLookup, ARedirectIsNoAddressAndGoesNowhere)
{
    test::FakeBackend elsewhere;
    elsewhere.on("GET", "/ip", test::FakeBackend::json("198.51.100.9"));
    test::FakeBackend service;
    for (const int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        test::FakeBackend::Reply moved = test::FakeBackend::json("203.0.113.7", status);
        moved.headers = {{"Location", elsewhere.baseUrl().resolved(QUrl("/ip")).toEncoded()}};
        service.on("GET", "/ip", moved);
        HttpPublicIpLookup lookup(service.baseUrl().resolved(QUrl("/ip")));
        EXPECT_THROW(test::awaitTask(lookup.publicAddress()), PublicIpLookupError);
        EXPECT_TRUE(elsewhere.requests().empty());
    }
}

// Data every two seconds keeps the transfer's time-out from firing; the lookup as a whole still
// ends at its limit instead of taking the address that trickles in after it.
TEST(HttpPublicIpLookup, AnAnswerThatTricklesPastTheLookupsLimitIsNoAddress)
{
    test::FakeBackend service;
    test::FakeBackend::Reply trickle
        = test::FakeBackend::faulty(test::FakeBackend::Fault::Drip, "203.0.113.7 \n  \n");
    trickle.dripInterval = 2s;
    service.on("GET", "/ip", trickle);
    HttpPublicIpLookup lookup(service.baseUrl().resolved(QUrl("/ip")));
    EXPECT_THROW(test::awaitTask(lookup.publicAddress(), 20s), PublicIpLookupError);
}
