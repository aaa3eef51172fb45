#pragma once

#include "platform/ServiceLocator.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace brantel::test {

// A list page model: its route's answer under the first company, how it loads, and what it
// shows (rows and, where it keeps one, the count).
struct ListCase
{
    const char *name;
    QString path;
    QByteArray answer;
    std::function<QCoro::Task<>(ServiceLocator &)> load;
    std::function<int(ServiceLocator &)> rows;
    std::function<int(ServiceLocator &)> count = [](ServiceLocator &) { return 0; };
};

// Every case's list loaded under the current company, then its route held: the next company's
// answers do not come while the test looks.
inline void loadEveryListThenHoldTheRoutes(const std::vector<ListCase> &cases,
                                           ServiceLocator &locator, FakeBackend &backend)
{
    for (const auto &c : cases) {
        backend.onJson("GET", c.path, c.answer);
        awaitTask(c.load(locator));
        EXPECT_GT(c.rows(locator), 0) << c.name << " loaded under the first company";
    }
    FakeBackend::Reply held;
    held.noAnswer = true;
    for (const auto &c : cases)
        backend.on("GET", c.path, held);
}

inline void expectEveryListEmpty(const std::vector<ListCase> &cases, ServiceLocator &locator,
                                 const char *after)
{
    for (const auto &c : cases) {
        EXPECT_EQ(c.rows(locator), 0) << c.name << ": the last rows stay after " << after;
        EXPECT_EQ(c.count(locator), 0) << c.name << ": the last count stays after " << after;
    }
}

} // namespace brantel::test
