#pragma once

#include "platform/Navigator.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace brantel::test {

// When the answer to a form's save comes, told against a second form of its kind that the user
// opens after leaving the first (the list's "+", another record's "edit", the sheet opened again).
enum class FirstAnswer {
    OnTime, // before the user leaves the first form
    Late, // after the second form's own save was sent
    Failed, // late, and refused
    MovedOn, // after the second form was filled in, before its save
};

struct FirstAnswerCase
{
    const char *name;
    FirstAnswer answer;
};

inline constexpr FirstAnswerCase firstAnswerCases[] = {
    {"on time", FirstAnswer::OnTime},
    {"late", FirstAnswer::Late},
    {"failed", FirstAnswer::Failed},
    {"after the user moved on", FirstAnswer::MovedOn},
};

// A form saved by a tap, whose page is left and opened again for another record.
struct SecondFormSave
{
    // Opens the first (0) or the second (1) form from the list, wherever the user is, and fills
    // it in; gives what its request carries that the other's does not.
    std::function<QByteArray(int)> open;
    // The tap on "Kaydet".
    std::function<void()> submit;
    QString method;
    QString path;
    // The list's read that follows a save the backend took.
    QString listPath;
    // The pages once a form closes.
    QStringList onList;
    QString success;
    // The messages shown since `clear` last emptied them (and the store, so that the same text
    // shows again).
    const QStringList *shown;
    std::function<void()> clear;
    FakeBackend::Reply done;
    FakeBackend::Reply refused;
    QString refusedText;
    // A form whose save tells no success (`success` empty): whether it still waits for its own
    // answer (its sheet is open, it holds no saved record). Its own answer ends the wait;
    // another's leaves it waiting.
    std::function<bool()> waiting = {};
};

// A form's save for a table of forms: `shown` is what the messages showed, emptied with the
// store by `reset`; a refusal shows `refusedText`.
inline SecondFormSave formSave(const char *method, QString path, QString listPath,
                               QStringList onList, std::function<QByteArray(int)> open,
                               std::function<void()> submit, const char *success,
                               QStringList &shown, std::function<void()> reset,
                               FakeBackend::Reply done, FakeBackend::Reply refused,
                               QString refusedText)
{
    return SecondFormSave {std::move(open),
                           std::move(submit),
                           QString::fromLatin1(method),
                           std::move(path),
                           std::move(listPath),
                           std::move(onList),
                           QString::fromLatin1(success),
                           &shown,
                           [&shown, reset = std::move(reset)] {
                               reset();
                               shown.clear();
                           },
                           std::move(done),
                           std::move(refused),
                           std::move(refusedText)};
}

// The rows of a feature's table of forms, whose messages show in `shown` (emptied with the store
// by `reset`) and whose saves the backend answers alike: `done`, or `refused` showing
// `refusedText`.
inline auto formSaves(QStringList &shown, std::function<void()> reset, FakeBackend::Reply done,
                      FakeBackend::Reply refused, QString refusedText)
{
    return [&shown, reset, done, refused,
            refusedText](const char *method, QString path, QString listPath, QStringList onList,
                         std::function<QByteArray(int)> open, std::function<void()> submit,
                         const char *success) {
        return formSave(method, std::move(path), std::move(listPath), std::move(onList),
                        std::move(open), std::move(submit), success, shown, reset, done, refused,
                        refusedText);
    };
}

// The bodies of the requests to `method` `path`, in order, each holding its expected text: the
// later writes of a save of several, each with its own form's fields.
inline void expectBodies(const FakeBackend &backend, const char *method, const QString &path,
                         const QList<QByteArray> &texts)
{
    const auto sent = backend.requestsTo(method, path);
    ASSERT_EQ(sent.size(), std::size_t(texts.size())) << method << " " << path.toStdString();
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(sent[std::size_t(i)].body.contains(texts[i]))
            << sent[std::size_t(i)].body.toStdString();
}

// The first form's save, answered as the case says while a second form is open: both saves go
// out, one request each; the first answer leaves the second form open, shows no success over
// it and, when taken, still reads the list; the second answer closes it with its own success.
// `screens` is what the user sees of a form that is no page (a sheet over its list): the pages
// and the sheets open; none: the navigator's pages.
inline void saveTwoForms(FakeBackend &backend, Navigator &navigator, const SecondFormSave &f,
                         FirstAnswer answer, const std::function<QStringList()> &screens = {})
{
    f.clear();
    const auto stackNames = [&] { return screens ? screens() : navigator.stackNames(); };
    backend.on(f.method, f.path, f.done);
    const QByteArray first = f.open(0);
    const QStringList onForm = stackNames();
    ASSERT_TRUE(waitUntilSettled());
    backend.clearRequests();
    const auto sent = [&] { return backend.requestsTo(f.method, f.path); };
    // The form's own answer: its success shows, or its wait ends.
    const auto endedWithOwn = [&] {
        if (f.waiting)
            return waitUntil([&] { return !f.waiting(); });
        return waitUntil([&] { return f.shown->count(f.success) == 1; });
    };
    if (answer == FirstAnswer::OnTime) {
        f.submit();
        ASSERT_TRUE(endedWithOwn());
        EXPECT_EQ(stackNames(), f.onList);
        ASSERT_TRUE(waitUntilSettled());
        f.clear();
        const QByteArray second = f.open(1);
        f.submit();
        ASSERT_TRUE(endedWithOwn()) << "the second form's own success";
        ASSERT_EQ(sent().size(), 2u);
        EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
        EXPECT_EQ(stackNames(), f.onList);
        ASSERT_TRUE(waitUntilSettled());
        return;
    }
    FakeBackend::Reply held;
    held.noAnswer = true;
    backend.on(f.method, f.path, held);
    f.submit();
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 1; }));
    EXPECT_TRUE(sent()[0].body.contains(first)) << sent()[0].body.toStdString();
    const QByteArray second = f.open(1);
    ASSERT_EQ(stackNames(), onForm);
    if (answer != FirstAnswer::MovedOn) {
        f.submit();
        ASSERT_TRUE(waitUntil([&] { return sent().size() == 2; }))
            << "the second form's save goes out while the first waits";
        EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
    }
    const std::size_t reads = backend.requestsTo("GET", f.listPath).size();
    ASSERT_EQ(
        backend.answerHeld(f.method, f.path, answer == FirstAnswer::Failed ? f.refused : f.done, 1),
        1u);
    if (answer == FirstAnswer::Failed) {
        ASSERT_TRUE(waitUntil([&] { return f.shown->contains(f.refusedText); }))
            << "its own failure";
    } else {
        // The success would show before this read.
        ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", f.listPath).size() > reads; }))
            << "the list reads the first record in";
    }
    EXPECT_EQ(stackNames(), onForm) << "the second form stays";
    if (f.waiting) {
        EXPECT_TRUE(f.waiting()) << "the second form still waits for its own answer";
    }
    EXPECT_FALSE(f.shown->contains(f.success)) << f.shown->join(" | ").toStdString();
    backend.on(f.method, f.path, f.done);
    if (answer == FirstAnswer::MovedOn) {
        f.submit();
    } else {
        ASSERT_EQ(backend.answerHeld(f.method, f.path, f.done), 1u);
    }
    ASSERT_TRUE(endedWithOwn()) << "the second form's own success";
    ASSERT_EQ(sent().size(), 2u) << "one request a form";
    EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
    EXPECT_EQ(stackNames(), f.onList) << "the second form closes with its own answer";
    ASSERT_TRUE(waitUntilSettled());
}

// A row of a table of forms: the form's save, and what else its requests carry once both forms
// are saved (the later writes of a save of several), if anything.
struct SecondFormRow
{
    SecondFormRow(const char *rowName, SecondFormSave rowSave,
                  std::function<void(FirstAnswer)> rowSent = nullptr,
                  std::function<QStringList()> rowScreens = nullptr)
        : name(rowName)
        , save(std::move(rowSave))
        , sent(std::move(rowSent))
        , screens(std::move(rowScreens))
    {
    }

    const char *name;
    SecondFormSave save;
    std::function<void(FirstAnswer)> sent;
    // What the user sees of a form that is no page, as saveTwoForms takes it.
    std::function<QStringList()> screens;
};

// Each row's two forms, the first answered as each case says.
inline void saveTwoFormsOfEach(FakeBackend &backend, Navigator &navigator,
                               std::span<const SecondFormRow> rows)
{
    for (const auto &[name, f, sent, screens] : rows)
        for (const auto &[caseName, answer] : firstAnswerCases) {
            SCOPED_TRACE(std::string(name) + ", answered " + caseName);
            ASSERT_NO_FATAL_FAILURE(saveTwoForms(backend, navigator, f, answer, screens));
            if (sent)
                sent(answer);
        }
}

} // namespace brantel::test
