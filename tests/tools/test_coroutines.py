"""No co_await stands in a full expression with &&, ||, and, or or ?: (coroutine_shapes.py says
why; the programs in coroutine_shapes/ show what GCC 12 makes of each shape)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from coroutine_shapes import defined_macros, refused_awaits, tokenize  # noqa: E402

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


if __name__ == "__main__":
    unittest.main()
