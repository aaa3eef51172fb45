// What receiving a long answer costs the HTTP client, from the request to the body in hand: its
// time and the memory the process grows by while it receives, as a multiple of the body. The
// answers come from a loopback server on a thread of its own as fast as the connection takes
// them: a 140 MB list with its length, the same without one (chunked), and gzip-compressed at
// zlib's level 6, and a body just under the client's cap.
//
// Each receive runs in a child process, whose peak resident size less its size at the start is
// what the receive alone took.

#include "bench/ChildCost.h"
#include "net/HttpClient.h"
#include "tests/support/PacedAnswerServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include <string>

namespace {

using brantel::test::PacedAnswerServer;

using brantel::bench::Cost;

Cost receiveInChild(const PacedAnswerServer::Answer &answer, std::size_t bodyBytes)
{
    return brantel::bench::costInChild([&] {
        int argc = 1;
        char name[] = "answer_receive_bench";
        char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        PacedAnswerServer server(answer);
        brantel::HttpClient::Options options;
        options.baseUrl = server.baseUrl();
        options.endsWithWork = false;
        brantel::HttpClient client(options);
        const brantel::bench::PeakWatch watch;
        try {
            const brantel::HttpResponse response
                = QCoro::waitFor(client.send(client.request("GET", "/list")));
            return watch.cost(std::size_t(response.body.size()) == bodyBytes);
        } catch (const std::exception &) {
            return Cost {};
        }
    });
}

// Rows of a long list, alike but not the same, as a backend writes them.
std::string listOf(std::size_t bytes)
{
    std::string text = R"({"status":{"success":true},"items":[)";
    for (long row = 0; text.size() + 200 < bytes; ++row)
        text += R"({"id":"3a0f6c2e-row-)" + std::to_string(row) + R"(","stockName":"Galvaniz boru )"
            + std::to_string(row % 977) + R"(","quantity":)" + std::to_string(3 + row % 7)
            + R"(,"unitPrice":)" + std::to_string(84 + row % 113) + R"(.5,"createdAt":")"
            + "2024-03-05T14:07:09.000Z\"},";
    text.back() = ']';
    text += '}';
    text.resize(bytes, ' ');
    return text;
}

void receive(benchmark::State &state, const PacedAnswerServer::Answer &answer,
             std::size_t decodedBytes)
{
    Cost cost;
    for (auto _ : state) {
        cost = receiveInChild(answer, decodedBytes);
        state.SetIterationTime(cost.seconds);
    }
    state.counters["body_MB"] = double(decodedBytes) / 1e6;
    state.counters["read"] = cost.read;
    state.counters["grown_MB"] = cost.grownBytes / 1e6;
    state.counters["grown_x_body"] = cost.grownBytes / double(decodedBytes);
}

PacedAnswerServer::Answer answerOf(std::string body, std::string headers = {},
                                   PacedAnswerServer::Framing framing
                                   = PacedAnswerServer::Framing::Length)
{
    PacedAnswerServer::Answer answer;
    answer.body = std::move(body);
    answer.headers = std::move(headers);
    answer.framing = framing;
    return answer;
}

constexpr std::size_t genuineBytes = 140'000'000;

void ListWithItsLength(benchmark::State &state)
{
    static const PacedAnswerServer::Answer answer = answerOf(listOf(genuineBytes));
    receive(state, answer, genuineBytes);
}

void ListChunked(benchmark::State &state)
{
    static const PacedAnswerServer::Answer answer
        = answerOf(listOf(genuineBytes), {}, PacedAnswerServer::Framing::Chunked);
    receive(state, answer, genuineBytes);
}

void ListGzipped(benchmark::State &state)
{
    static const PacedAnswerServer::Answer answer = answerOf(
        PacedAnswerServer::compressed(listOf(genuineBytes), "gzip"), "Content-Encoding: gzip\r\n");
    receive(state, answer, genuineBytes);
}

// Just under the client's cap of 256 MiB.
void BodyNearTheCap(benchmark::State &state)
{
    constexpr std::size_t bytes = 256 * 1024 * 1024 - 4096;
    static const PacedAnswerServer::Answer answer = answerOf(listOf(bytes));
    receive(state, answer, bytes);
}

} // namespace

BENCHMARK(ListWithItsLength)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ListChunked)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ListGzipped)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BodyNearTheCap)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
