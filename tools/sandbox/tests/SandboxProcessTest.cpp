#include "tools/sandbox/tests/SandboxClient.h"

#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace brantel::sandbox::test;
using namespace std::chrono_literals;

namespace {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The sandbox program as scripts/run starts it.
class SandboxProcess final
{
public:
    explicit SandboxProcess(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral(BRANTEL_SANDBOX_PROGRAM));
        m_process.setArguments(arguments);
        m_process.start();
    }

    ~SandboxProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }

    // The port of the "listening on" line; 0 when none came in time.
    quint16 waitForPort()
    {
        const QByteArray prefix = "listening on http://127.0.0.1:";
        brantel::test::waitUntil(
            [&] {
                m_output += m_process.readAllStandardOutput();
                return m_output.contains('\n') || m_process.state() == QProcess::NotRunning;
            },
            10s);
        const QByteArray first = m_output.left(m_output.indexOf('\n'));
        return first.startsWith(prefix) ? first.mid(prefix.size()).toUShort() : 0;
    }

    QByteArray output()
    {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }

    bool finish() { return m_process.waitForFinished(10000); }
    int exitCode() const { return m_process.exitCode(); }
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace

TEST(SandboxProgram, ServesTheLoginOnTheAskedPortOrAFreeOne)
{
    for (const quint16 asked : {quint16(0), freePort()}) {
        SCOPED_TRACE(asked);
        SandboxProcess sandbox({"--port", QString::number(asked)});
        const quint16 port = sandbox.waitForPort();
        ASSERT_NE(port, 0) << sandbox.errors().toStdString();
        if (asked != 0) {
            EXPECT_EQ(port, asked);
        }

        SandboxClient client(port);
        EXPECT_EQ(client.get("/api/app/definitions/ping").status, 200);
        const Answer login
            = client.postForm("/connect/token", passwordForm("demo@brantelone.test", "Demo1234!"));
        ASSERT_EQ(login.status, 200) << login.body.toStdString();
        const Answer refreshed = client.postForm(
            "/connect/token",
            refreshForm(std::string(login.json().at("refresh_token").as_string())));
        EXPECT_EQ(refreshed.status, 200);

        brantel::test::waitUntil([&] { return sandbox.output().count('\n') >= 4; });
        EXPECT_TRUE(sandbox.output().contains("GET /api/app/definitions/ping 200\n"
                                              "POST /connect/token 200\n"
                                              "POST /connect/token 200\n"));
    }
}

TEST(SandboxProgram, RefusesBadArgumentsAndTakenPorts)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    const struct
    {
        QStringList arguments;
        int exitCode;
        QByteArray message;
    } cases[] = {
        {{"--port", "http"}, 2, "--port takes a number from 0 to 65535"},
        {{"--port", "70000"}, 2, "--port takes a number from 0 to 65535"},
        {{"--data", "/nonexistent/sandbox"},
         1,
         "the data folder /nonexistent/sandbox does not exist"},
        {{"--port", QString::number(taken.serverPort())}, 1, "cannot listen on 127.0.0.1:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        SandboxProcess sandbox(c.arguments);
        ASSERT_TRUE(sandbox.finish());
        EXPECT_EQ(sandbox.exitCode(), c.exitCode);
        EXPECT_TRUE(sandbox.errors().contains(c.message));
    }
}
