"""No co_await stands in a full expression with &&, ||, and, or or ?:, and no co_return moves
from what outlives its coroutine (coroutine_shapes.py says why; the programs in
coroutine_shapes/ show what GCC 12 makes of each await shape, and returns/ what QCoro's task does
with each co_return)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from coroutine_shapes import defined_macros, moved_returns, refused_awaits, tokenize  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOURCE_DIRS = ["api", "platform", "net", "shell", "ui_kit", "features", "app", "plugin", "tools",
               "tests", "bench"]
SKIPPED_DIRS = {"build", ".git"}
# The programs that show the shapes hold them on purpose.
PROGRAMS = os.path.join(ROOT, "tests", "tools", "coroutine_shapes")


def refused_lines(code, macros=None):
    return [line for line, _ in refused_awaits(code, macros)]


def sources():
    for folder in SOURCE_DIRS:
        for base, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS
                       and os.path.join(base, d) != PROGRAMS]
            for name in files:
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(base, name)


class CoroutineShapes(unittest.TestCase):
    def test_refuses_each_shape_and_nothing_else(self):
        cases = [
            # In a partly evaluated operand, or beside one, before or after the co_await.
            ("if (left && co_await save()) done();", [1]),
            ("if (pending && (!co_await post() || !self))\n    return;", [1]),
            ("saved = update\n    ? co_await a() : co_await b();", [2]),
            ("ok = first() || co_await second();", [1]),
            ("if (!co_await post() || !self) co_return;", [1]),
            ("co_await say(active ? QString(\"a\") : QString(\"b\"));", [1]),
            ("ok = co_await yes() || QString(\"x\").isEmpty();", [1]),
            ("ok = co_await yes() and check();\nok = co_await yes() or check();", [1, 2]),
            ("got = Pair {co_await echo(), left || Probe().ok()};", [1]),
            ("co_await run(\n    a,\n    b ? 1 : 2);", [1]),
            # Comments and literals hold no code, whatever they hold.
            ('log("http://a" && b); co_await step();', []),
            ('log("a /* b"); ok = co_await x() || y; // */', [1]),
            ("char c = '\"'; ok = co_await x() || y; // \"", [1]),
            ("auto s = R\"(a ) || \" ? )\"; co_await step();", []),
            ("int n = 1'000'000; co_await step(n ? 1 : 2);", [1]),
            ("const bool ok = co_await save(); // a && co_await b\n", []),
            ("/* a ? b : c */ co_await step();", []),
            # Macros: what one of the sources makes is seen through; another's arguments not.
            ("#define SAVE_OR(x) (co_await save() || (x))\nok = SAVE_OR(ready);", [2]),
            ("#define LATER co_await later()\nok = ready &&\n    LATER;", [3]),
            ("#define PLAIN(x) (x)\nok = PLAIN(co_await later());", []),
            ("EXPECT_EQ(co_await withLoading(task()), 7);", [1]),
            # Other statements, heads and bodies are expressions of their own.
            ("if (self && reload) co_await refresh();", []),
            ("while (more && self)\n    co_await next();", []),
            ("for (int i = 0; i < n && self; ++i)\n    co_await step(i);", []),
            ("if (a || b) {\n    co_await x();\n}", []),
            ("const bool ok = co_await save();\nif (!ok || !self) co_return;", []),
            ("co_await each(rows, [&](Row &&row) { return row.a && row.b ? 1 : 2; });", []),
            ("for (auto &&row : co_await rows()) use(row);", []),
            ("auto task = [self]() -> QCoro::Task<> { co_await a(); };\nok = b || c;", []),
            ("co_return co_await finish(Reply {status, body});", []),
        ]
        for code, lines in cases:
            with self.subTest(code=code):
                self.assertEqual(refused_lines(code), lines)

    def test_macros_of_other_files_are_seen_through(self):
        macros = defined_macros("#define AWAIT_SAVED co_await saved()\n")
        self.assertEqual(refused_lines("ok = ready && AWAIT_SAVED;", macros), [1])
        self.assertEqual(refused_lines("ok = AWAIT_SAVED;", macros), [])

    def test_each_program_shows_its_shape_and_the_check_refuses_it(self):
        """Each program of a shape GCC 12 gets wrong fails there: a wrong result, an
        AddressSanitizer report or an internal compiler error. The check refuses every
        co_await of every program, the scalar ones that GCC gets right included."""
        compiler = shutil.which("g++")
        version = ""
        if compiler:
            version = subprocess.run([compiler, "-dumpfullversion"], capture_output=True,
                                     text=True).stdout.strip()
        programs = sorted(n for n in os.listdir(PROGRAMS) if n.endswith(".cpp"))
        self.assertTrue(programs)
        with tempfile.TemporaryDirectory() as folder:
            for name in programs:
                path = os.path.join(PROGRAMS, name)
                with open(path, encoding="utf-8") as f:
                    code = f.read()
                with self.subTest(program=name):
                    awaits = sorted({t.line for t in tokenize(code)[0] if t.text == "co_await"})
                    refused = sorted({line for line in refused_lines(code)})
                    self.assertEqual(refused, awaits)
                    if not version.startswith("12."):
                        continue
                    wrong = self.goes_wrong(compiler, path, os.path.join(folder, name))
                    self.assertEqual(wrong, not name.startswith("scalar_"))

    def goes_wrong(self, compiler, path, binary):
        built = subprocess.run(
            [compiler, "-std=c++20", "-O0", "-fsanitize=address,undefined", "-o", binary, path],
            capture_output=True, text=True)
        if built.returncode != 0:
            self.assertIn("internal compiler error", built.stderr, built.stderr)
            return True
        environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        ran = subprocess.run([binary], capture_output=True, text=True, env=environment,
                             timeout=60)
        return ran.returncode != 0

    def test_no_source_awaits_beside_a_partly_evaluated_operator(self):
        paths = list(sources())
        texts = {}
        macros = {}
        for path in paths:
            with open(path, encoding="utf-8") as f:
                texts[path] = f.read()
            if "#" in texts[path]:
                macros.update(defined_macros(texts[path]))
        awaiting = {"co_await"}
        while True:
            more = {name for name, (_, body) in macros.items()
                    if any(t.text in awaiting for t in body)} - awaiting
            if not more:
                break
            awaiting |= more
        found = []
        for path, text in texts.items():
            if not any(name in text for name in awaiting):
                continue
            for line, why in refused_awaits(text, macros):
                found.append(f"{os.path.relpath(path, ROOT)}:{line}: co_await {why}")
        self.assertEqual(found, [], "await into a variable of its own, then decide under an if")


    def test_refuses_a_co_return_that_would_empty_what_it_names(self):
        member = "the member m_rows"
        cases = [
            # Refused, with why.
            ("co_return m_bytes;", [(1, "the member m_bytes")]),
            ("co_return this->rows;", [(1, "a member")]),
            ("co_return reply->body;\nco_return state.list;",
             [(1, "a member of what reply names"), (2, "a member of what state names")]),
            ("co_return *cached;", [(1, "what *cached points to")]),
            ("co_return *this;", [(1, "what *this points to")]),
            ("co_return (m_bytes);", [(1, "the member m_bytes")]),
            ("co_return ((m_bytes));", [(1, "the member m_bytes")]),
            ("co_return m_rows[0];", [(1, f"an element of {member}")]),
            ("co_return m_rows[index][1];", [(1, f"an element of {member}")]),
            ("co_return m_rows.first();", [(1, f"an element of {member}")]),
            ("co_return m_rows.at(i);", [(1, f"an element of {member}")]),
            ("co_return m_cached.value();", [(1, "an element of the member m_cached")]),
            ("co_return m_rows[0].name;", [(1, member)]),
            ("co_return this->rows.last();", [(1, "a member")]),
            ("co_return ready ? m_a : m_b;", [(1, "the ?: of two lvalues, the member m_a")]),
            ("co_return ready ? local : (m_b);", [(1, "the ?: of two lvalues, the member m_b")]),
            ("QList<Row> &list = m_lists[kind];\nco_return list.first();",
             [(2, "an element of what the reference list names")]),
            ("std::optional<Row> &opt = m_cache;\nco_return opt.value();",
             [(2, "an element of what the reference opt names")]),
            ("QString &text = m_text;\nco_return text;", [(2, "what the reference text names")]),
            ("auto &[first, second] = m_pair;\nco_return second;",
             [(2, "what the reference second names")]),
            ("for (auto &row : m_rows)\n    co_return row;", [(2, "what the reference row names")]),
            ("QCoro::Task<QString> f(QString &out)\n{\n    co_return out;\n}",
             [(3, "what the reference out names")]),
            ("static QString cache;\nco_return cache;", [(2, "the static cache")]),
            ("static QString cache;\nQCoro::Task<QString> f()\n{\n    co_return cache;\n}",
             [(4, "the static cache")]),
            ("static QList<int> cached;\nco_return cached[0];",
             [(2, "an element of the static cached")]),
            # Accepted: a value of its own, a local, a copy, or a move that is meant.
            ("co_return;", []),
            ("co_return bytes;", []),
            ("QByteArray bytes = read();\nco_return bytes;", []),
            ("auto copy = m_bytes;\nco_return copy;", []),
            ("co_return std::move(m_bytes);", []),
            ("QByteArray local;\nco_return std::move(local);", []),
            ("co_return m_bytes.size();", []),
            ("co_return m_store.rows();", []),
            ("co_return m_store.rows()[0];", []),
            ("co_return Reply {m_status};", []),
            ("co_return a.b ? 1 : 2;", []),
            ("co_return ready ? m_a : QString();", []),
            ("Outcome first = a();\nOutcome second = b();\nco_return first.failed ? first : second;",
             []),
            ("QList<Row> rows = load();\nco_return rows.first();", []),
            ("QList<Row> rows = load();\nco_return rows[0];", []),
            ("const QString &shown = m_text;\nco_return shown;", []),
            ("const std::map<int, QString> &names = m_names;\nco_return names;", []),
            ("static QString cache;\nQCoro::Task<QString> f()\n{\n    QString cache;\n"
             "    co_return cache;\n}", []),
            ("QCoro::Task<QString> f(QString text)\n{\n    co_return text;\n}", []),
            ("QCoro::Task<Self *> f()\n{\n    co_return this;\n}", []),
            ("co_return Kind::Plain;", []),
            ("co_return std::nullopt;", []),
            ('co_return "m_x.y";', []),
            ("co_return *answer.data->data();", []),
        ]
        for code, refused in cases:
            with self.subTest(code=code):
                self.assertEqual(moved_returns(code),
                                 [(line, f"co_return moves from {why}") for line, why in refused])

    def test_a_bindable_propertys_value_is_a_copy(self):
        header = "Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Store, bool, m_connected, true, &f)\n"
        self.assertEqual(moved_returns("co_return m_connected.value();", header), [])
        self.assertEqual(moved_returns("co_return m_other.value();", header),
                         [(1, "co_return moves from an element of the member m_other")])

    def test_the_program_shows_each_refused_co_return_emptying_what_it_names(self):
        """Built with QCoro's task, each co_return of the program that the check refuses empties
        what it names, and each it takes leaves it whole."""
        path = os.path.join(PROGRAMS, "returns", "moved_returns.cpp")
        with open(path, encoding="utf-8") as f:
            code = f.read()
        refused = sorted({line for line, _ in moved_returns(code)})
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

    def test_no_source_co_returns_what_it_would_empty(self):
        found = []
        for path in sources():
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if "co_return" not in text:
                continue
            header = os.path.splitext(path)[0] + ".h"
            beside = ""
            if header != path and os.path.exists(header):
                with open(header, encoding="utf-8") as f:
                    beside = f.read()
            for line, why in moved_returns(text, beside):
                found.append(f"{os.path.relpath(path, ROOT)}:{line}: {why}")
        self.maxDiff = None
        self.assertEqual(found, [], "copy it into a local first, or std::move where meant")


if __name__ == "__main__":
    unittest.main()
