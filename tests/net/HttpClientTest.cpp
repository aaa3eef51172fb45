#include "net/HttpClient.h"
#include "api/records/invoice/ApiResultListOfVatRateModel.h"
#include "api/records/invoice/VatRateModel.h"
#include "api/serialization/RestValues.h"
#include "net/BuildHttpClient.h"
#include "net/Failures.h"
#include "net/RestCall.h"
#include "platform/KitLocale.h"
#include "tests/support/EarlyFires.h"
#include "tests/support/EndlessBodyServer.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PacedAnswerServer.h"
#include "tests/support/SlowConnectRelay.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

class HttpClientTest : public testing::Test
{
protected:
    HttpClient::Options options(std::chrono::milliseconds timeout = 2s) const
    {
        HttpClient::Options o;
        o.baseUrl = backend.baseUrl().toString();
        o.connectTimeout = timeout;
        o.receiveTimeout = timeout;
        return o;
    }

    HttpResponse get(HttpClient &client, const QString &path)
    {
        return test::awaitTask(client.send(client.request("GET", path)));
    }

    // The kind of the transport error a plain client reports.
    TransportErrorKind failureKind(HttpClient &client, const QString &path)
    {
        try {
            get(client, path);
        } catch (const TransportError &error) {
            return error.kind();
        }
        ADD_FAILURE() << "the request to " << path.toStdString() << " did not fail";
        return TransportErrorKind::Unknown;
    }

    FakeBackend backend;
};

} // namespace

TEST_F(HttpClientTest, StatusRuleAccepts200To302)
{
    struct Case
    {
        int status;
        bool success;
    };
    const Case cases[] = {{199, false}, {200, true},  {204, true}, {302, true},
                          {303, false}, {404, false}, {500, false}};
    HttpClient client(options());
    for (const auto &c : cases) {
        const QString path = QStringLiteral("/s/%1").arg(c.status);
        backend.on("GET", path, FakeBackend::json(R"({"ok":true})", c.status));
        if (c.success) {
            const HttpResponse response = get(client, path);
            EXPECT_EQ(response.status, c.status);
        } else {
            EXPECT_EQ(failureKind(client, path), TransportErrorKind::BadResponse) << c.status;
        }
    }
}

TEST_F(HttpClientTest, AnswerWithoutBodyIsNotAFailure)
{
    backend.on("GET", "/empty", FakeBackend::json({}, 200));
    HttpClient client(options());
    EXPECT_TRUE(get(client, "/empty").body.isEmpty());
}

TEST_F(HttpClientTest, SendsMethodQueryHeadersAndBody)
{
    backend.onJson("POST", "/api/app/act", "{}");
    HttpClient::Options o = options();
    o.headers = {{"X-Base", "1"}};
    HttpClient client(o);
    HttpRequest request = client.request("POST", "/api/app/act");
    request.query = {{"CompanyId", "c 1"}, {"Statuses", "10"}, {"Statuses", "20"}, {"Empty", ""}};
    request.body = R"({"name":"Çınar"})";
    setHeaderValue(request.headers, "Content-Type", "application/json");
    test::awaitTask(client.send(request));

    ASSERT_EQ(backend.requests().size(), 1u);
    const auto &received = backend.requests().front();
    EXPECT_EQ(received.query.queryItemValue("CompanyId", QUrl::FullyDecoded), "c 1");
    EXPECT_EQ(received.query.allQueryItemValues("Statuses"), (QStringList {"10", "20"}));
    EXPECT_TRUE(received.query.hasQueryItem("Empty"));
    EXPECT_EQ(received.header("X-Base"), QByteArray("1"));
    EXPECT_EQ(received.body, QByteArray(R"({"name":"Çınar"})"));
}

TEST_F(HttpClientTest, TimeOutsAndRefusedConnectionsHaveTheirKinds)
{
    FakeBackend::Reply silent;
    silent.noAnswer = true;
    backend.on("GET", "/silent", silent);
    HttpClient client(options(300ms));
    EXPECT_EQ(failureKind(client, "/silent"), TransportErrorKind::ConnectionTimeout);

    HttpClient::Options closed = options();
    closed.baseUrl = "http://127.0.0.1:1";
    HttpClient refused(closed);
    EXPECT_EQ(failureKind(refused, "/x"), TransportErrorKind::ConnectionError);
}

// A time-out ends no answer before its length has passed, in any run: not the connect time-out
// of a backend that never answers, nor the receive time-out of one that stalls after its headers.
TEST_F(HttpClientTest, ATimeOutNeverEndsAnAnswerBeforeItsLength)
{
    FakeBackend::Reply hanging;
    hanging.fault = FakeBackend::Fault::Hang;
    backend.on("GET", "/hanging", hanging);
    FakeBackend::Reply stalled = FakeBackend::json("{}");
    stalled.fault = FakeBackend::Fault::StallAfterHeaders;
    backend.on("GET", "/stalled", stalled);
    const auto failureOf = [this](const char *path) {
        return [this, path](const test::StartClock &) {
            auto client = std::make_shared<HttpClient>(options(300ms));
            auto failed = std::make_shared<bool>(false);
            [](std::shared_ptr<HttpClient> client, QString path,
               std::shared_ptr<bool> failed) -> QCoro::Task<> {
                try {
                    co_await client->send(client->request("GET", path));
                } catch (const TransportError &) {
                }
                *failed = true;
            }(client, QString::fromLatin1(path), failed);
            return [client, failed] { return *failed; };
        };
    };
    test::expectNoEarlyFires({{"the connect time-out", 300ms, failureOf("/hanging")},
                              {"the receive time-out", 300ms, failureOf("/stalled")}});
}

TEST_F(HttpClientTest, InterceptorsSeeRequestAndMayAnswerForAFailure)
{
    struct Recovering final : Interceptor
    {
        void onRequest(HttpRequest &request) override
        {
            setHeaderValue(request.headers, "X-Seen", "yes");
        }
        QCoro::Task<ErrorOutcome> onError(std::shared_ptr<TransportError> error) override
        {
            HttpResponse answer;
            answer.status = 299;
            answer.request = error->request();
            co_return ErrorOutcome::resolve(answer);
        }
    };
    backend.onJson("GET", "/fails", "{}", 500);
    HttpClient client(options());
    client.addInterceptor(std::make_shared<Recovering>());
    EXPECT_EQ(get(client, "/fails").status, 299);
    EXPECT_EQ(backend.requests().front().header("X-Seen"), QByteArray("yes"));
}

TEST_F(HttpClientTest, RedirectsAreAnswersOfTheirOwnAndAreNotFollowed)
{
    FakeBackend other;
    other.onJson("GET", "/target", R"("elsewhere")");
    const auto redirectTo = [&](int status) {
        return [&other, status](const FakeBackend::Request &) {
            FakeBackend::Reply reply = FakeBackend::json(R"("moved")", status);
            reply.headers = {{"Location", (other.baseUrl().toString() + "/target").toUtf8()}};
            return reply;
        };
    };
    backend.on("POST", "/found", redirectTo(302));
    backend.on("POST", "/see-other", redirectTo(303));
    backend.on("GET", "/temporary", redirectTo(307));

    HttpClient client(options());
    HttpRequest post = client.request("POST", "/found");
    post.body = "{}";
    setHeaderValue(post.headers, "Authorization", "Bearer secret");
    const HttpResponse found = test::awaitTask(client.send(post));
    EXPECT_EQ(found.status, 302);
    EXPECT_EQ(found.body, R"("moved")") << "a 302 is read like a 200";
    EXPECT_TRUE(found.redirects.isEmpty());

    post.path = "/see-other";
    EXPECT_EQ(failureKind(client, "/temporary"), TransportErrorKind::BadResponse);
    EXPECT_THROW(test::awaitTask(client.send(post)), TransportError);
    EXPECT_TRUE(other.requests().empty()) << "nothing, and no token, went to the other origin";
}

TEST_F(HttpClientTest, BrokenTransfersFailWithTheirKindAndNoBody)
{
    struct Case
    {
        FakeBackend::Fault fault;
        TransportErrorKind kind;
    };
    using Fault = FakeBackend::Fault;
    const Case cases[] = {
        {Fault::Hang, TransportErrorKind::ConnectionTimeout},
        {Fault::StallAfterHeaders, TransportErrorKind::ReceiveTimeout},
        {Fault::DropMidBody, TransportErrorKind::ConnectionError},
        {Fault::Reset, TransportErrorKind::ConnectionError},
        {Fault::Garbage, TransportErrorKind::ConnectionError},
    };
    for (const auto &c : cases) {
        backend.on("GET", "/bad", FakeBackend::faulty(c.fault));
        // A client for one call, dropped as soon as its call ends, as the ping and the
        // login do: its end must not pull the transport away under an abort in progress.
        HttpClient client(options(300ms));
        try {
            get(client, "/bad");
            ADD_FAILURE() << int(c.fault) << ": reported as success";
        } catch (const TransportError &error) {
            EXPECT_EQ(error.kind(), c.kind)
                << int(c.fault) << ": " << error.message().toStdString();
            EXPECT_FALSE(error.response().has_value()) << int(c.fault) << ": a partial answer";
        }
    }
}

TEST_F(HttpClientTest, AWriteReachesTheServerOnceWhenTheAnswerBreaks)
{
    using Fault = FakeBackend::Fault;
    const struct
    {
        const char *method;
        Fault fault;
        bool reusedConnection;
        QByteArray body;
    } cases[] = {
        {"POST", Fault::Reset, false, R"({"invoice":1})"},
        {"POST", Fault::Garbage, false, R"({"invoice":1})"},
        {"POST", Fault::Reset, true, R"({"invoice":1})"},
        {"POST", Fault::Garbage, true, R"({"invoice":1})"},
        {"POST", Fault::Garbage, true, {}},
        {"PATCH", Fault::Garbage, false, R"({"paid":true})"},
        {"PATCH", Fault::Reset, true, R"({"paid":true})"},
        // Idempotent by HTTP, yet a second copy finds the record changed or gone.
        {"PUT", Fault::Reset, false, R"({"name":"Koli"})"},
        {"PUT", Fault::Garbage, false, R"({"name":"Koli"})"},
        {"PUT", Fault::Reset, true, R"({"name":"Koli"})"},
        {"PUT", Fault::Garbage, true, R"({"name":"Koli"})"},
        {"DELETE", Fault::Reset, false, {}},
        {"DELETE", Fault::Garbage, false, {}},
        {"DELETE", Fault::Reset, true, {}},
        {"DELETE", Fault::Garbage, true, {}},
    };
    backend.onJson("GET", "/warm", "{}");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.method) + " fault " + std::to_string(int(c.fault))
                     + (c.reusedConnection ? " on a kept connection" : " on a new connection"));
        backend.on(c.method, "/records", FakeBackend::faulty(c.fault));
        backend.clearRequests();
        HttpClient client(options());
        if (c.reusedConnection)
            get(client, "/warm");
        HttpRequest request = client.request(c.method, "/records");
        if (!c.body.isEmpty())
            request.body = c.body;
        try {
            test::awaitTask(client.send(request));
            ADD_FAILURE() << "reported as success";
        } catch (const TransportError &error) {
            EXPECT_EQ(error.kind(), TransportErrorKind::ConnectionError)
                << error.message().toStdString();
            EXPECT_FALSE(error.response().has_value());
        }
        const auto received = backend.requestsTo(c.method, "/records");
        ASSERT_EQ(received.size(), 1u) << "the server may have acted on every copy";
        EXPECT_EQ(received.front().body, c.body);
    }

    // A read may still be sent again by the transport.
    backend.on("GET", "/records", FakeBackend::faulty(Fault::Garbage));
    backend.clearRequests();
    HttpClient client(options());
    EXPECT_EQ(failureKind(client, "/records"), TransportErrorKind::ConnectionError);
    EXPECT_GT(backend.requestsTo("GET", "/records").size(), 1u);
}

TEST_F(HttpClientTest, ABodySentOnceArrivesWholeOnAKeptConnection)
{
    QByteArray big(200 * 1024, 'x');
    for (qsizetype i = 0; i < big.size(); i += 997)
        big[i] = char('a' + i % 26);
    backend.onJson("GET", "/warm", "{}");
    backend.on("POST", "/upload", [](const FakeBackend::Request &received) {
        return FakeBackend::json(QByteArray::number(received.body.size()));
    });
    HttpClient client(options());
    get(client, "/warm");
    for (const QByteArray &body : {big, QByteArray(R"({"n":1})")}) {
        HttpRequest request = client.request("POST", "/upload");
        request.body = body;
        EXPECT_EQ(test::awaitTask(client.send(request)).body, QByteArray::number(body.size()));
    }
    const auto received = backend.requestsTo("POST", "/upload");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received.front().body, big);
    EXPECT_EQ(received.front().header("Content-Length"), QByteArray::number(big.size()));
}

// Every client takes answers up to a cap (lowered here from its 256 MiB), and a request may set a
// lower one of its own: a longer answer, JSON or bytes, is refused while it arrives, also when
// the rest of it never comes, and the caller gets the failure the user is shown for a bad
// answer, not the whole answer in memory.
TEST_F(HttpClientTest, EveryAnswerPastTheClientsCapIsRefusedWhileItArrives)
{
    const QByteArray big = '"' + QByteArray(4000, 'a') + '"';
    FakeBackend::Reply dripped = FakeBackend::faulty(FakeBackend::Fault::Drip, big);
    dripped.dripInterval = 1ms;
    const struct
    {
        const char *name;
        FakeBackend::Reply reply;
        bool bytes;
        bool refused;
        bool whileItArrives; // refused before its whole body came
        bool capOfTheRequest = false; // the client's cap left as it is
    } cases[] = {
        {"JSON within the cap", FakeBackend::json(R"({"a":1})"), false, false, false},
        {"bytes within the cap", FakeBackend::json(R"({"a":1})"), true, false, false},
        {"a long JSON answer", FakeBackend::json(big), false, true, false},
        {"a long download", FakeBackend::json(big), true, true, false},
        {"a long answer in drips", dripped, false, true, true},
        {"a long download whose body never comes",
         FakeBackend::faulty(FakeBackend::Fault::StallAfterHeaders, big), true, true, true},
        {"past the request's own cap", FakeBackend::json(big), false, true, false, true},
        {"within the request's own cap", FakeBackend::json(R"({"a":1})"), false, false, false,
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/sized", c.reply);
        // A client that waited for the whole answer would fail by its (long) receive time-out.
        const auto client = buildHttpClient(backend.baseUrl().toString(), {}, 60s, false);
        if (!c.capOfTheRequest)
            client->options().maxResponseBytes = 1000;
        qint64 mostReceived = 0;
        client->options().downloadProgress = [&mostReceived](qint64 received, qint64) {
            mostReceived = std::max(mostReceived, received);
        };
        HttpRequest request = client->request("GET", "/sized");
        if (c.capOfTheRequest)
            request.maxResponseBytes = 1000;
        try {
            const QByteArray body = c.bytes
                ? test::awaitTask(sendForBytes(*client, request)).data.value_or(QByteArray())
                : test::awaitTask(client->send(request)).body;
            EXPECT_FALSE(c.refused);
            EXPECT_EQ(body, R"({"a":1})");
        } catch (const TransportError &error) {
            EXPECT_TRUE(c.refused) << error.message().toStdString();
            EXPECT_NE(dynamic_cast<const GenericNetworkException *>(&error), nullptr)
                << error.message().toStdString();
            if (c.whileItArrives) {
                EXPECT_LT(mostReceived, big.size());
            }
        }
    }
}

// An answer without a length that comes as fast as the loopback carries it, and never ends: the
// client stops reading the connection while it counts, so it takes about its cap of the body,
// not what arrived before the count caught up, and fails with the bad-answer failure.
TEST_F(HttpClientTest, AnEndlessAnswerWithoutALengthCostsAboutTheCap)
{
    constexpr qint64 cap = 1024 * 1024;
    // What the loopback's socket buffers hold besides what the client read.
    constexpr qint64 inTheSockets = 24 * 1024 * 1024;
    const struct
    {
        const char *name;
        test::EndlessBodyServer::Framing framing;
        int status;
        bool bytes;
    } cases[] = {
        {"chunked JSON", test::EndlessBodyServer::Framing::Chunked, 200, false},
        {"a download until the connection closes", test::EndlessBodyServer::Framing::UntilClose,
         200, true},
        {"a chunked error answer", test::EndlessBodyServer::Framing::Chunked, 500, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::EndlessBodyServer server(c.framing, c.status);
        const auto client = buildHttpClient(server.baseUrl(), {}, 60s, false);
        client->options().maxResponseBytes = cap;
        const HttpRequest request = client->request("GET", "/endless");
        try {
            if (c.bytes)
                test::awaitTask(sendForBytes(*client, request), 30s);
            else
                test::awaitTask(client->send(request), 30s);
            ADD_FAILURE() << "an endless answer was taken";
        } catch (const TransportError &error) {
            EXPECT_NE(dynamic_cast<const GenericNetworkException *>(&error), nullptr)
                << error.message().toStdString();
        }
        EXPECT_LT(server.bytesSent(), cap + inTheSockets);
    }
}

namespace {

using test::PacedAnswerServer;

// A list of rows alike but not the same, as the backend writes them: zlib's level 6 takes it to
// about a sixtieth of its size.
std::string listOfRows(std::size_t bytes)
{
    std::string text = R"({"items":[)";
    for (long row = 0; text.size() + 100 < bytes; ++row)
        text += R"({"id":"row-)" + std::to_string(row) + R"(","quantity":)"
            + std::to_string(row % 7) + R"(,"stockName":"Galvaniz boru"},)";
    text.back() = ']';
    text += '}';
    text.resize(bytes, ' ');
    return text;
}

QString shown(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

} // namespace

// The answer's decoded bytes are bounded by the cap alone, whatever they came as: a body that
// fits reads whole, however well it compressed, and one past the cap is refused while it
// arrives with the bad-answer failure, never taken for a lost connection nor left to a time-out.
TEST_F(HttpClientTest, CompressedAnswersAreHeldToTheCapOfTheirDecodedBytes)
{
    constexpr qint64 cap = 64 * 1024 * 1024;
    const std::string list = listOfRows(24 * 1024 * 1024);
    // Far above the ratios a transport takes for a bomb, and past the cap.
    const std::string blank(24 * 1024 * 1024, ' ');
    const std::string bomb = std::string(R"({"items":[)") + std::string(cap * 2, ' ') + "]}";
    const struct
    {
        const char *name;
        const std::string &body;
        const char *encoding; // none: as it is
        int level;
        PacedAnswerServer::Framing framing;
        bool fits;
    } cases[] = {
        {"a list gzipped at level 6", list, "gzip", 6, PacedAnswerServer::Framing::Length, true},
        {"a list deflated at level 9, chunked", list, "deflate", 9,
         PacedAnswerServer::Framing::Chunked, true},
        {"a blank body gzipped a thousandfold", blank, "gzip", 9,
         PacedAnswerServer::Framing::Length, true},
        {"a list as it is", list, nullptr, 0, PacedAnswerServer::Framing::Length, true},
        {"a list as it is, chunked", list, nullptr, 0, PacedAnswerServer::Framing::Chunked, true},
        {"a gzip bomb past the cap", bomb, "gzip", 9, PacedAnswerServer::Framing::Length, false},
        {"a deflate bomb past the cap, chunked", bomb, "deflate", 9,
         PacedAnswerServer::Framing::Chunked, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PacedAnswerServer::Answer answer;
        answer.body
            = c.encoding ? PacedAnswerServer::compressed(c.body, c.encoding, c.level) : c.body;
        if (c.encoding)
            answer.headers = std::string("Content-Encoding: ") + c.encoding + "\r\n";
        answer.framing = c.framing;
        PacedAnswerServer server(std::move(answer));
        // A refusal left to the receive time-out would fail as one.
        const auto client = buildHttpClient(server.baseUrl(), {}, 60s, false);
        client->options().maxResponseBytes = cap;
        try {
            const HttpResponse response
                = test::awaitTask(client->send(client->request("GET", "/list")), 30s);
            EXPECT_TRUE(c.fits);
            EXPECT_EQ(response.body.size(), qsizetype(c.body.size()));
            EXPECT_TRUE(response.body == QByteArray::fromStdString(c.body));
        } catch (const TransportError &error) {
            EXPECT_FALSE(c.fits) << error.text().toStdString();
            EXPECT_EQ(error.text(), shown("generic_network_error"));
            EXPECT_NE(error.text(), shown("no_internet_connection_exception_message"));
        }
    }
}

namespace {

// A JSON list of rows alike but not the same, each telling its place.
std::string vatRates(int rows)
{
    std::string text = R"({"status":{"success":true},"data":[)";
    for (int row = 0; row < rows; ++row)
        text += (row ? "," : "") + std::string(R"({"id":)") + std::to_string(row)
            + R"(,"name":"KDV oranı )" + std::to_string(row) + R"(","rate":20.0})";
    return text + "]}";
}

// `body` cut into pieces of `pieceBytes`, each a gzip member of its own.
std::string gzipMembers(const std::string &body, std::size_t pieceBytes)
{
    std::string members;
    for (std::size_t at = 0; at < body.size(); at += pieceBytes)
        members += PacedAnswerServer::compressed(body.substr(at, pieceBytes), "gzip");
    return members;
}

} // namespace

// A compressed answer reads whole in every form its peers send, on the road of a JSON list and
// on that of a download alike, however its bytes are cut on the way: every gzip member, one after
// another (an empty one too), zlib's deflate and raw deflate. The decoded bytes of all members
// count against the cap together. Zeros from the last gzip member to the end are padding, read
// past as gzip does; anything else that follows the last member and begins none is a bad
// answer, never the shorter success of the members before it; a stream or a member begun and
// not ended is a broken connection. An encoding it did not ask for is a bad answer, a body that
// would read as it is too: its bytes are not the body.
TEST_F(HttpClientTest, EveryFormOfACompressedAnswerReadsWholeOrFails)
{
    constexpr qint64 cap = 1024 * 1024;
    const std::string list = vatRates(2000);
    const std::string half = list.substr(0, list.size() / 2);
    const std::string rest = list.substr(list.size() / 2);
    const std::string first = PacedAnswerServer::compressed(half, "gzip");
    const std::string second = PacedAnswerServer::compressed(rest, "gzip");
    const std::string empty = PacedAnswerServer::compressed("", "gzip");
    // Each piece of these is read on its own.
    const std::string few = vatRates(12);
    const std::string two = vatRates(2);
    // Each member well within the cap, all of them together past it.
    const std::string bomb = gzipMembers(std::string(8 * cap, ' '), cap / 2);
    const std::string members = first + second;
    const std::string zeros(100 * 1024, '\0');
    // What the caller gets: the whole body, the failure of a bad answer, that of a broken
    // connection.
    const char *const whole = "whole";
    const char *const badAnswer = "a bad answer";
    const char *const cut = "cut";
    const struct
    {
        const char *name;
        std::string wire;
        const char *encoding;
        const std::string &decoded;
        const char *outcome;
        std::size_t pieceBytes = 64 * 1024;
        std::chrono::milliseconds interval {0};
    } cases[] = {
        {"one gzip member", PacedAnswerServer::compressed(list, "gzip"), "gzip", list, whole},
        {"two gzip members", first + second, "gzip", list, whole},
        {"two members under x-gzip", first + second, "x-gzip", list, whole},
        {"many small members and an empty one",
         gzipMembers(half, 97) + empty + gzipMembers(rest, 101), "gzip", list, whole},
        {"small members and an empty one in pieces of 7 bytes",
         gzipMembers(few.substr(0, 300), 13) + empty + gzipMembers(few.substr(300), 11), "gzip",
         few, whole, 7, 1ms},
        {"two members a byte at a time",
         PacedAnswerServer::compressed(two.substr(0, 50), "gzip")
             + PacedAnswerServer::compressed(two.substr(50), "gzip"),
         "gzip", two, whole, 1, 1ms},
        {"zlib's deflate", PacedAnswerServer::compressed(list, "deflate"), "deflate", list, whole},
        {"raw deflate", PacedAnswerServer::compressed(list, "raw deflate"), "deflate", list, whole},
        {"raw deflate a byte at a time", PacedAnswerServer::compressed(two, "raw deflate"),
         "deflate", two, whole, 1, 1ms},
        {"gzip under deflate", first + second, "deflate", list, whole},
        {"garbage after the last member", first + second + "<html>", "gzip", list, badAnswer},
        {"one zero after the last member", members + std::string(1, '\0'), "gzip", list, whole},
        {"one member and eight zeros",
         PacedAnswerServer::compressed(list, "gzip") + zeros.substr(0, 8), "gzip", list, whole},
        {"zeros over many pieces after the last member", members + zeros, "gzip", list, whole},
        {"zeros a piece of 7 bytes at a time after the member",
         PacedAnswerServer::compressed(two, "gzip") + zeros.substr(0, 40), "gzip", two, whole, 7,
         1ms},
        {"zeros in the piece of the member's end, then pieces of zeros",
         PacedAnswerServer::compressed(two, "gzip") + zeros.substr(0, 40), "gzip", two, whole,
         PacedAnswerServer::compressed(two, "gzip").size() + 3, 1ms},
        {"zeros past the cap", members + std::string(cap, '\0'), "gzip", list, badAnswer},
        {"a byte that is not zero after the last member", members + "\x01", "gzip", list,
         badAnswer},
        {"zeros, then garbage", members + zeros + "<html>", "gzip", list, badAnswer},
        {"zeros, then garbage in a piece of its own",
         PacedAnswerServer::compressed(two, "gzip") + zeros.substr(0, 20) + "x", "gzip", two,
         badAnswer, 7, 1ms},
        {"zeros, then another member", first + zeros.substr(0, 8) + second, "gzip", list,
         badAnswer},
        {"zeros after a zlib stream", PacedAnswerServer::compressed(list, "deflate") + zeros,
         "deflate", list, badAnswer},
        {"zeros after raw deflate",
         PacedAnswerServer::compressed(list, "raw deflate") + zeros.substr(0, 8), "deflate", list,
         badAnswer},
        {"nothing but zeros under gzip", zeros, "gzip", list, badAnswer},
        {"a list as it is named identity", list, "identity", list, whole},
        {"a list as it is named Identity", list, "Identity", list, whole},
        {"a list as it is named none", list, "none", list, whole},
        {"a list as it is named NONE", list, "NONE", list, whole},
        {"a list as it is named nothing", list, "nothing", list, badAnswer},
        {"a list as it is named zstd", list, "zstd", list, badAnswer},
        {"zstd's frame", "\x28\xb5\x2f\xfd" + list, "zstd", list, badAnswer},
        {"a list as it is named br", list, "br", list, badAnswer},
        {"a list named an unknown encoding", list, "x-squeeze", list, badAnswer},
        {"gzip named twice",
         PacedAnswerServer::compressed(PacedAnswerServer::compressed(list, "gzip"), "gzip"),
         "gzip, gzip", list, badAnswer},
        {"bytes after a zlib stream", PacedAnswerServer::compressed(list, "deflate") + "x",
         "deflate", list, badAnswer},
        {"a second zlib stream",
         PacedAnswerServer::compressed(half, "deflate")
             + PacedAnswerServer::compressed(rest, "deflate"),
         "deflate", list, badAnswer},
        {"raw deflate under gzip", PacedAnswerServer::compressed(list, "raw deflate"), "gzip", list,
         badAnswer},
        {"members past the cap together", bomb, "gzip", list, badAnswer},
        {"a member cut before its end", first + second.substr(0, second.size() - 5), "gzip", list,
         cut},
        {"the first byte of another member", first + second + "\x1f", "gzip", list, cut},
        {"raw deflate cut before its end",
         PacedAnswerServer::compressed(list, "raw deflate").substr(0, 200), "deflate", list, cut},
    };
    const api::FullType listType = api::ApiResultListOfVatRateModel::fullType();
    for (const auto &c : cases) {
        PacedAnswerServer::Answer answer;
        answer.body = c.wire;
        answer.headers = std::string("Content-Encoding: ") + c.encoding + "\r\n";
        answer.framing = PacedAnswerServer::Framing::Chunked;
        answer.pieceBytes = c.pieceBytes;
        answer.interval = c.interval;
        PacedAnswerServer server(std::move(answer));
        for (const bool download : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (download ? ", a download" : ", a JSON list"));
            // A refusal left to the receive time-out would fail as one.
            const auto client = buildHttpClient(server.baseUrl(), {}, 60s, false);
            client->options().maxResponseBytes = cap;
            const HttpRequest request = client->request("GET", "/rates");
            const char *got = whole;
            try {
                if (download) {
                    const auto response = test::awaitTask(sendForBytes(*client, request), 30s);
                    const QByteArray body = response.data.value_or(QByteArray());
                    if (c.outcome == whole) {
                        EXPECT_EQ(body.size(), qsizetype(c.decoded.size()));
                        EXPECT_TRUE(body == QByteArray::fromStdString(c.decoded));
                    }
                } else {
                    const auto response = test::awaitTask(
                        sendForJson<api::ApiResultListOfVatRateModel>(
                            *client, api::standardSerializers(), request, listType),
                        30s);
                    const auto rowsSent
                        = std::size_t(std::count(c.decoded.begin(), c.decoded.end(), '{') - 2);
                    const bool read = response.data && response.data->data();
                    const std::size_t rowsRead = read ? response.data->data()->size() : 0;
                    if (c.outcome == whole) {
                        EXPECT_EQ(rowsRead, rowsSent);
                        if (rowsRead > 0) {
                            EXPECT_EQ((*response.data->data())[rowsRead - 1].id().value_or(-1),
                                      std::int64_t(rowsRead) - 1);
                        }
                    }
                }
            } catch (const GenericNetworkException &) {
                got = badAnswer;
            } catch (const DeadlineExceededException &) {
                got = cut;
            } catch (const TransportError &error) {
                got = "another failure";
                ADD_FAILURE() << error.message().toStdString();
            }
            EXPECT_STREQ(got, c.outcome);
            ASSERT_TRUE(test::waitUntil([&] { return !server.answering(); }, 10s));
        }
    }
}

// The receive time-out starts again with every piece of the body, so an answer that trickles in
// is ended by the limit of the whole answer, which grows with what it brought: a trickle fails
// as a time-out long before its body is in, a slow but steady one arrives. Broken answers, also
// compressed ones, fail with their own kinds, never as a part of the body taken for all of it.
TEST_F(HttpClientTest, AnAnswerThatTricklesEndsWithinItsWholeAnswerLimit)
{
    using End = PacedAnswerServer::End;
    using enum PacedAnswerServer::Framing;
    const std::string list = listOfRows(64 * 1024);
    const std::string gzipped = PacedAnswerServer::compressed(listOfRows(4 * 1024 * 1024), "gzip");
    const struct
    {
        const char *name;
        const std::string &body;
        bool gzip;
        PacedAnswerServer::Framing framing;
        std::size_t pieceBytes;
        std::chrono::milliseconds interval;
        End end;
        std::optional<TransportErrorKind> failure;
        const char *text = nullptr;
    } cases[] = {
        {"16 bytes at a time", list, false, Length, 16, 20ms, End::Whole,
         TransportErrorKind::ReceiveTimeout, "deadline_exceeded_exception_message"},
        {"a byte at a time", list, false, Length, 1, 10ms, End::Whole,
         TransportErrorKind::ReceiveTimeout, "deadline_exceeded_exception_message"},
        {"slow but steady", list, false, Length, 2048, 20ms, End::Whole, std::nullopt},
        {"gzipped, slow but steady", gzipped, true, Length, 4096, 5ms, End::Whole, std::nullopt},
        {"a stall half way", list, false, Length, 2048, 0ms, End::Stall,
         TransportErrorKind::ReceiveTimeout, "deadline_exceeded_exception_message"},
        {"gzipped, a stall half way", gzipped, true, Length, 2048, 0ms, End::Stall,
         TransportErrorKind::ReceiveTimeout, "deadline_exceeded_exception_message"},
        {"a drop half way", list, false, Length, 2048, 0ms, End::Drop,
         TransportErrorKind::ConnectionError},
        {"gzipped, a drop half way", gzipped, true, Length, 2048, 0ms, End::Drop,
         TransportErrorKind::ConnectionError},
        {"gzipped, chunked, a drop half way", gzipped, true, Chunked, 2048, 0ms, End::Drop,
         TransportErrorKind::ConnectionError},
        // Only the compressed stream's own end tells that it is whole.
        {"gzipped without a length, a drop half way", gzipped, true, UntilClose, 2048, 0ms,
         End::Drop, TransportErrorKind::ConnectionError},
        {"gzipped without a length, whole", gzipped, true, UntilClose, 64 * 1024, 0ms, End::Whole,
         std::nullopt},
        {"garbage named gzip", list, true, Length, 64 * 1024, 0ms, End::Whole,
         TransportErrorKind::BadResponse, "generic_network_error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PacedAnswerServer::Answer answer;
        answer.body = c.body;
        if (c.gzip)
            answer.headers = "Content-Encoding: gzip\r\n";
        answer.framing = c.framing;
        answer.pieceBytes = c.pieceBytes;
        answer.interval = c.interval;
        answer.end = c.end;
        answer.stopAfter = c.body.size() / 2;
        PacedAnswerServer server(std::move(answer));
        for (const bool mapped : {false, true}) {
            HttpClient::Options o;
            o.baseUrl = server.baseUrl();
            // Each piece comes well within the receive time-out; the slow answer brings ten
            // times the floor, the trickles a small part of it.
            o.connectTimeout = 5s;
            o.receiveTimeout = 500ms;
            o.minReceiveBytesPerSecond = 10 * 1024;
            const auto client = mapped ? buildHttpClient(server.baseUrl(), {}, 500ms, false)
                                       : std::make_unique<HttpClient>(o);
            client->options().minReceiveBytesPerSecond = o.minReceiveBytesPerSecond;
            const long long sentBefore = server.bytesSent();
            try {
                const HttpResponse response
                    = test::awaitTask(client->send(client->request("GET", "/list")), 30s);
                EXPECT_FALSE(c.failure.has_value()) << "mapped " << mapped;
                EXPECT_EQ(response.body.size(), qsizetype(c.gzip ? 4 * 1024 * 1024 : list.size()));
                EXPECT_TRUE(response.body.startsWith(R"({"items":[{"id":"row-0")"));
            } catch (const TransportError &error) {
                ASSERT_TRUE(c.failure.has_value()) << error.message().toStdString();
                if (mapped && c.text) {
                    EXPECT_EQ(error.text(), shown(c.text));
                } else if (!mapped) {
                    EXPECT_EQ(error.kind(), *c.failure) << error.message().toStdString();
                }
                EXPECT_FALSE(error.response().has_value());
                if (c.end == End::Whole && c.interval > 0ms) {
                    EXPECT_LT(server.bytesSent() - sentBefore, (long long)c.body.size())
                        << "the trickle ended only with its body";
                }
            }
            // The next connection is answered only once this one is done with.
            ASSERT_TRUE(test::waitUntil([&] { return !server.answering(); }, 10s));
        }
    }
}

TEST_F(HttpClientTest, WarmedConnectionsCarryTheRequestsThatFollow)
{
    backend.on("GET", "/slow", [](const FakeBackend::Request &) {
        FakeBackend::Reply reply = FakeBackend::json(R"({"data":1})");
        reply.delay = 100ms;
        return reply;
    });
    test::SlowConnectRelay relay(quint16(backend.baseUrl().port()), 150ms);
    QNetworkProxy::setApplicationProxy(relay.proxy());
    const auto unset = qScopeGuard([] { QNetworkProxy::setApplicationProxy({}); });
    HttpClient::Options viaRelay = options();
    viaRelay.baseUrl = relay.baseUrl();
    HttpClient client(viaRelay);
    // An idle connection of its own does not stand in for the ones asked for.
    backend.onJson("GET", "/first", R"({"data":1})");
    ASSERT_EQ(get(client, "/first").status, 200);
    backend.clearRequests();
    const int before = backend.connectionsAccepted();
    client.warmUp(6);
    ASSERT_TRUE(test::waitUntil([&] { return backend.connectionsAccepted() == before + 6; }))
        << backend.connectionsAccepted() - before << " connections opened ahead";
    EXPECT_TRUE(backend.requests().empty()) << "opening a connection sends no request";
    client.warmUp(6);
    EXPECT_FALSE(test::waitUntil([&] { return backend.connectionsAccepted() > before + 6; }, 200ms))
        << "a second warm-up churns nothing";

    // Six at once go out on the six open connections: no new one is opened for them.
    std::vector<QCoro::Task<HttpResponse>> wave;
    for (int i = 0; i < 6; ++i)
        wave.push_back(client.send(client.request("GET", "/slow")));
    for (auto &task : wave)
        EXPECT_EQ(test::awaitTask(std::move(task)).status, 200);
    EXPECT_EQ(backend.connectionsAccepted(), before + 6);
}

TEST_F(HttpClientTest, BuiltClientMapsFailures)
{
    backend.onJson("GET", "/missing", "{}", 404);
    auto client = buildHttpClient(backend.baseUrl().toString(), {}, 2s, false);
    EXPECT_THROW(test::awaitTask(client->send(client->request("GET", "/missing"))),
                 NotFoundException);
    EXPECT_EQ(client->options().connectTimeout, 2s);
    EXPECT_FALSE(client->options().sendTimeout.has_value());
}

TEST(RestQuery, RealValuesKeepTheirShortestDecimalForm)
{
    struct Case
    {
        double value;
        const char *text;
    };
    const Case cases[] = {{0.18, "0.18"}, {5.0, "5.0"}, {-1234.5, "-1234.5"}};
    for (const auto &c : cases)
        EXPECT_EQ(encodeQueryParameter(boost::json::value(c.value)), c.text) << c.value;
}
