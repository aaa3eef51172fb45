"""No co_await stands where only some evaluations reach it: in the right operand of && or ||,
or in a branch of ?:. GCC 12 destroys the awaited temporary of such an operand also when the
operand was never evaluated (a QCoro task that was never made), which crashes or corrupts the
coroutine frame; such a step is written as its own statement under an if instead."""

import os
import re
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOURCE_DIRS = ["api", "platform", "net", "shell", "ui_kit", "features", "app", "plugin", "tools",
               "tests", "bench"]
SKIPPED_DIRS = {"build", ".git"}
AWAIT = re.compile(r"\bco_await\b")
# The start of an if/while/for/switch head, whose condition ends at its matching parenthesis.
HEAD = re.compile(r"\s*(?:else\s+)?(?:if|while|for|switch)\s*(?:constexpr\s*)?\(")
PARTIAL = re.compile(r"&&|\|\||\?")


def code_only(text):
    """The text with comments, strings and character literals blanked, lines kept."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'R"(\w*)\(.*?\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(?:\\.|[^'\\\n])+'", "''", text)


def head_end(statement):
    """Where the condition of a leading if/while/for/switch head ends; 0 without one."""
    match = HEAD.match(statement)
    if not match:
        return 0
    depth = 0
    for i in range(match.end() - 1, len(statement)):
        if statement[i] == "(":
            depth += 1
        elif statement[i] == ")":
            depth -= 1
            if depth == 0:
                return i + 1
    return 0


def partial_awaits(text):
    """Line numbers of each co_await in a part of an expression that may not be evaluated."""
    code = code_only(text)
    lines = []
    seen = set()
    for awaited in AWAIT.finditer(code):
        # The statement around it: from the last ; { } before it to the next after it.
        begin = max(code.rfind(c, 0, awaited.start()) for c in ";{}") + 1
        if begin in seen:
            continue
        seen.add(begin)
        stop = min((i for i in (code.find(c, awaited.start()) for c in ";{}") if i >= 0),
                   default=len(code))
        body = code[begin:stop]
        end = head_end(body)
        for inner in AWAIT.finditer(body):
            start = end if inner.start() >= end else 0
            if PARTIAL.search(body, start, inner.start()):
                lines.append(code.count("\n", 0, begin + inner.start()) + 1)
    return lines


def sources():
    for folder in SOURCE_DIRS:
        for base, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS]
            for name in files:
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(base, name)


class CoroutineShapes(unittest.TestCase):
    def test_finds_the_partial_shapes_and_only_them(self):
        cases = [
            ("if (left && co_await save()) done();", [1]),
            ("if (pending && (!co_await post() || !self))\n    return;", [1]),
            ("saved = update\n    ? co_await a() : co_await b();", [2, 2]),
            ("ok = first() || co_await second();", [1]),
            ("if (!co_await post() || !self) co_return;", []),
            ("if (self && reload) co_await refresh();", []),
            ("const bool ok = co_await save(); // a && co_await b\n", []),
            ('log("a && b"); co_await step();', []),
            ("while (more && self)\n    co_await next();", []),
        ]
        for code, lines in cases:
            with self.subTest(code=code):
                self.assertEqual(partial_awaits(code), lines)

    def test_no_source_awaits_in_a_partly_evaluated_operand(self):
        found = []
        for path in sources():
            with open(path, encoding="utf-8") as f:
                for line in partial_awaits(f.read()):
                    found.append(f"{os.path.relpath(path, ROOT)}:{line}")
        self.assertEqual(found, [], "await it in a statement of its own under an if")


if __name__ == "__main__":
    unittest.main()
