"""No co_return moves from what outlives its coroutine (coroutine_returns.py says why; the program
in coroutine_shapes/returns/ shows what QCoro's task does with each co_return)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from coroutine_returns import (CheckError, clang_arguments, entry_arguments,  # noqa: E402
                               load_compile_commands, source_returns, text_returns)
from coroutine_shapes import tokenize  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# The samples hold the refused shapes on purpose; their own tests read them.
SAMPLES = os.path.join(ROOT, "tests", "tools", "coroutine_shapes")
PROGRAM = os.path.join(SAMPLES, "returns", "moved_returns.cpp")


def compile_commands():
    """The build's compile_commands.json: the one ctest names, else the default build's."""
    return os.environ.get("BRANTEL_COMPILE_COMMANDS") or os.path.join(
        ROOT, "build", "test", "compile_commands.json")


def sample_arguments():
    """The flags of a listed source that sees Qt and QCoro, for the samples, which no target
    builds: its include folders, macros and standard, without its precompiled header."""
    for entry in load_compile_commands(compile_commands()):
        arguments = clang_arguments(entry_arguments(entry))
        if not any("qcoro" in a for a in arguments):
            continue
        kept = []
        i = 0
        while i < len(arguments):
            if arguments[i:i + 2] == ["-Xclang", "-include"]:
                i += 4
                continue
            if arguments[i] in ("-x", "c++", "-w"):
                i += 1
                continue
            kept.append(arguments[i])
            i += 1
        return kept
    raise CheckError(f"{compile_commands()} lists no source that includes QCoro's headers")


# What the cases of the table share: the fixture they are member functions of.
FIXTURE = """#include <qcoro/qcorotask.h>

#include <QList>
#include <QProperty>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>

struct Row
{
    QString name;
};
struct Reply
{
    QString body;
    int status = 0;
};
enum class Kind { Plain };
QString g_text;
static QString s_file;
QCoro::Task<QString> fetch();

struct Fixture
{
    QString m_text;
    QString m_other;
    QString text;
    QList<Row> m_rows;
    QList<QList<QString>> m_table;
    std::map<int, QString> m_map;
    std::shared_ptr<QString> m_shared;
    std::optional<QString> m_cached;
    QProperty<QString> m_title;
    Row m_row;
    std::pair<QString, QString> m_pair;
    Reply m_reply;
    bool m_ready = false;
    Kind m_kind = Kind::Plain;

"""


class CoroutineReturns(unittest.TestCase):
    def test_refuses_a_co_return_that_would_empty_what_it_names(self):
        reference = "the member m_rows"
        cases = [
            # Refused, with why: what outlives the coroutine, and what it cannot tell from it.
            ("QCoro::Task<QString> f() { co_return m_text; }", [(1, "the member m_text")]),
            ("QCoro::Task<QString> f()\n{\n    co_return m_text;\n}", [(3, "the member m_text")]),
            ("QCoro::Task<QString> f() { co_return this->text; }", [(1, "the member text")]),
            ("QCoro::Task<QString> f() { co_return (*this).text; }", [(1, "the member text")]),
            ("QCoro::Task<QString> f() { co_return ((m_text)); }", [(1, "the member m_text")]),
            ("QCoro::Task<QString> f(Reply *reply) { co_return reply->body; }",
             [(1, "what reply points to")]),
            ("QCoro::Task<QString> f(Reply &state) { co_return state.body; }",
             [(1, "what the reference state names")]),
            ("QCoro::Task<QString> f(QString *cached) { co_return *cached; }",
             [(1, "what cached points to")]),
            ("struct Copyable\n{\n    QString text;\n"
             "    QCoro::Task<Copyable> f() { co_return *this; }\n};",
             [(4, "what this points to")]),
            ("QCoro::Task<QString> f(int i) { co_return m_rows[i].name; }",
             [(1, f"what operator[]() of {reference} gives by reference")]),
            ("QCoro::Task<QString> f() { co_return m_table[0][1]; }",
             [(1, "what operator[]() of what operator[]() of the member m_table gives by "
               "reference gives by reference")]),
            ("QCoro::Task<QString> f() { co_return m_map.begin()->second; }",
             [(1, "what m_map.begin() points to")]),
            ("QCoro::Task<QString> f() { co_return *m_shared; }",
             [(1, "what operator*() gives by reference")]),
            ("QCoro::Task<QString> f() { co_return m_cached.value(); }",
             [(1, "what value() of the member m_cached gives by reference")]),
            ("QCoro::Task<QString> f() { co_return m_text = QString(); }",
             [(1, "what operator=() of the member m_text gives by reference")]),
            ("QCoro::Task<QString> f(bool ready) { co_return ready ? m_text : m_other; }",
             [(1, "a side of the ?:, the member m_text")]),
            ("QCoro::Task<QString> f() { QString &text = m_text; co_return text; }",
             [(1, "what the reference text names")]),
            ("QCoro::Task<QString> f() { auto &[name] = m_row; co_return name; }",
             [(1, "name, which may name what the coroutine does not own")]),
            ("QCoro::Task<QString> f() { auto &[a, b] = m_pair; co_return a; }",
             [(1, "a, which may name what the coroutine does not own")]),
            ("QCoro::Task<QString> f() { auto &&[a, b] = m_pair; co_return a; }",
             [(1, "a, which may name what the coroutine does not own")]),
            ("QCoro::Task<QString> f() { for (auto &[k, v] : m_map) co_return v; co_return {}; }",
             [(1, "v, which may name what the coroutine does not own")]),
            ("QCoro::Task<QString> f() { static auto [a, b] = m_pair; co_return a; }",
             [(1, "the static a")]),
            ("QCoro::Task<QString> f() { static QString cache; co_return cache; }",
             [(1, "the static cache")]),
            ("QCoro::Task<QString> f() { co_return s_file; }", [(1, "the static s_file")]),
            ("QCoro::Task<QString> f() { co_return g_text; }", [(1, "the global g_text")]),
            ("QCoro::Task<QString> f() { co_return s_late; }", [(1, "the static member s_late")]),
            ("void f()\n{\n    QString local;\n"
             "    auto read = [&local]() -> QCoro::Task<QString> { co_return local; };\n}",
             [(4, "local, which the lambda captured")]),
            ("void f()\n{\n    QString local;\n"
             "    auto read = [local]() mutable -> QCoro::Task<QString> { co_return local; };\n}",
             [(4, "local, which the lambda captured")]),
            ("void f()\n{\n    auto read = [this]() -> QCoro::Task<QString> { co_return text; };"
             "\n}", [(3, "the member text")]),
            # An init-capture is the closure's member: the second call would return it emptied.
            ("void f()\n{\n    auto read = [t = m_text]() mutable -> QCoro::Task<QString> "
             "{ co_return t; };\n}", [(3, "t, which the lambda captured")]),
            ("void f()\n{\n    auto read = [t = m_text, this]() mutable -> QCoro::Task<QString>\n"
             "    {\n        QString local = t;\n        co_return t;\n    };\n}",
             [(6, "t, which the lambda captured")]),
            # In a template the compiler picks no return_value yet: the operand's shape tells.
            ("template <typename T>\nQCoro::Task<T> f(T &value)\n{\n    co_return value;\n}",
             [(4, "what the reference value names")]),
            ("template <typename T>\nQCoro::Task<T> f()\n{\n    co_return m_text;\n}",
             [(4, "the member m_text")]),
            # Taken: the coroutine's own, a copy, a value of its own, or a move that is meant.
            ("QCoro::Task<> f() { co_return; }", []),
            ("QCoro::Task<QString> f(QString text) { co_return text; }", []),
            ("QCoro::Task<QString> f() { QString copy = m_text; co_return copy; }", []),
            ("QCoro::Task<QString> f() { QString local; co_return (local); }", []),
            # What the caller handed over to be taken: the language moves from it.
            ("QCoro::Task<QString> f(QString &&text) { co_return text; }", []),
            ("QCoro::Task<QString> f() { co_return std::move(m_text); }", []),
            ("QCoro::Task<QString> f() { co_return QString(m_text); }", []),
            ("QCoro::Task<qsizetype> f() { co_return m_text.size(); }", []),
            ("QCoro::Task<Reply> f() { co_return Reply {m_text}; }", []),
            ("QCoro::Task<int> f() { co_return m_reply.status; }", []),
            ("QCoro::Task<bool> f() { co_return m_ready; }", []),
            ("QCoro::Task<Kind> f() { co_return m_kind; }", []),
            ("QCoro::Task<QString> f(bool ready) { co_return ready ? m_text : QString(); }", []),
            ("QCoro::Task<QString> f() { QList<Row> rows = m_rows; co_return rows.first().name; }",
             []),
            ("QCoro::Task<QString> f() { QList<Row> rows = m_rows; co_return rows[0].name; }", []),
            ("QCoro::Task<QString> f() { std::optional<QString> got = m_cached;\n"
             "    co_return got.value(); }", []),
            ("QCoro::Task<QString> f() { const QString &shown = m_text; co_return shown; }", []),
            # A structured binding by value names a part of the coroutine's own copy.
            ("QCoro::Task<QString> f() { auto [a, b] = m_pair; co_return a; }", []),
            ("QCoro::Task<QString> f() { auto [name] = m_row; co_return name; }", []),
            ("QCoro::Task<QString> f() { for (auto [k, v] : m_map) co_return v; co_return {}; }",
             []),
            ("QCoro::Task<QString> f() { auto [a, b] = m_pair; co_return b; }", []),
            ("QCoro::Task<QString> f() const { co_return m_text; }", []),
            ("QCoro::Task<QString> f() { co_return m_title.value(); }", []),
            ("QCoro::Task<QString> f() { co_return co_await fetch(); }", []),
            ("QCoro::Task<Kind> f() { co_return Kind::Plain; }", []),
            ("QCoro::Task<std::optional<QString>> f() { co_return std::nullopt; }", []),
            ('QCoro::Task<QString> f() { co_return "m_x.y"; }', []),
            ("QCoro::Task<QString> f() { co_return {}; }", []),
            ("QCoro::Task<Fixture *> f() { co_return this; }", []),
            ("void f()\n{\n    QString local;\n"
             "    auto read = [local]() -> QCoro::Task<QString> { co_return local; };\n}", []),
            ("void f()\n{\n    auto read = [t = m_text]() -> QCoro::Task<QString> { co_return t; };"
             "\n}", []),
            ("void f()\n{\n    auto read = [t = m_text]() mutable -> QCoro::Task<QString>\n"
             "    {\n        QString copy = t;\n        co_return copy;\n    };\n}", []),
            ("template <typename T>\nQCoro::Task<T> f(T value)\n{\n    co_return value;\n}", []),
        ]
        # One translation unit holds every case, each a member function of its own.
        code = FIXTURE
        starts = []
        for number, (case, _) in enumerate(cases):
            starts.append(code.count("\n") + 1)
            code += case.replace(" f(", f" f{number}(").replace("\nf(", f"\nf{number}(") + "\n"
        code += "    static inline QString s_late;\n};\n"
        found = text_returns(code, sample_arguments())
        for number, (case, refused) in enumerate(cases):
            end = starts[number] + case.count("\n")
            with self.subTest(code=case):
                self.assertEqual(
                    [(line - starts[number] + 1, why) for line, why in found
                     if starts[number] <= line <= end],
                    [(line, f"co_return moves from {why}") for line, why in refused])

    def test_the_program_shows_each_refused_co_return_emptying_what_it_names(self):
        """Built with QCoro's task, each co_return of the program that the check refuses empties
        what it names, and each it takes leaves it whole."""
        path = PROGRAM
        with open(path, encoding="utf-8") as f:
            code = f.read()
        refused = sorted({line for line, _ in text_returns(code, sample_arguments())})
        returns = sorted({t.line for t in tokenize(code)[0] if t.text == "co_return"})
        self.assertTrue(refused and set(refused) < set(returns))
        compiler = shutil.which("g++")
        qt = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Core"], capture_output=True,
                            text=True) if shutil.which("pkg-config") else None
        if not compiler or not qt or qt.returncode != 0 or not os.path.exists(
                "/usr/include/qcoro6/qcoro/qcorotask.h"):
            self.skipTest("needs g++, Qt 6 Core and QCoro's headers")
        flags = qt.stdout.split()
        with tempfile.TemporaryDirectory() as folder:
            binary = os.path.join(folder, "moved_returns")
            built = subprocess.run(
                [compiler, "-std=c++20", "-fcoroutines", "-fPIC", "-I/usr/include/qcoro6",
                 "-I/usr/include/qcoro6/qcoro", "-o", binary, path]
                + [f for f in flags if not f.startswith("-l")]
                + [f for f in flags if f.startswith("-l")],
                capture_output=True, text=True)
            self.assertEqual(built.returncode, 0, built.stderr)
            ran = subprocess.run([binary], capture_output=True, text=True, timeout=60)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        shown = dict(line.split() for line in ran.stdout.splitlines())
        self.assertEqual(sorted(int(line) for line in shown), returns)
        self.assertEqual(sorted(int(line) for line, what in shown.items() if what == "emptied"),
                         refused)

    def test_fails_when_it_cannot_read_the_code(self):
        """Without libclang, without compile_commands.json or with code that does not compile
        the check stops with why, rather than pass on what it did not read."""
        hidden = ("import sys, coroutine_returns as c; sys.modules['clang'] = None; "
                  "c.DEBIAN_PACKAGES = '/nonexistent'; c.cindex()")
        ran = subprocess.run([sys.executable, "-c", hidden], capture_output=True, text=True,
                             cwd=os.path.dirname(os.path.abspath(__file__)),
                             env=dict(os.environ, PYTHONPATH=""))
        self.assertNotEqual(ran.returncode, 0)
        self.assertIn("python3-clang-14", ran.stderr)
        with tempfile.TemporaryDirectory() as folder:
            with self.assertRaisesRegex(CheckError, "compile_commands.json is missing"):
                source_returns(os.path.join(folder, "compile_commands.json"), ROOT)
        with self.assertRaisesRegex(CheckError, "with errors"):
            text_returns("QCoro::Task<QString> f() { co_return missing; }", sample_arguments())

    def test_no_source_co_returns_what_it_would_empty(self):
        found = [f"{os.path.relpath(path, ROOT)}:{line}: {why}"
                 for path, line, why in source_returns(compile_commands(), ROOT, SAMPLES)]
        self.maxDiff = None
        self.assertEqual(found, [], "copy it into a local first, or std::move where meant")


if __name__ == "__main__":
    unittest.main()
